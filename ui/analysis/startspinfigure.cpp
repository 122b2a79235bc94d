#include "ui/analysis/startspinfigure.h"

#include <cmath>
#include <string>

#include "analysis/report/reportwords.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/analysis/analysistexts.h"

namespace quilbo {

namespace {

std::string spinsPer1000Yen(const ReportWording& words, double spins) {
    return fillIn(words.spinsPer1000YenValue, {formatNumber(roundHalfEven(spins, 2))});
}

// The border at the shop's own-ball share beside the shop's own rate.
QStringList borderNotes(ReportLanguage language, const std::optional<double>& border,
                        double shopRate) {
    const ReportWording& words = reportWording(language);
    return {qText(fillIn(analysisTexts.startSpinBorder,
                         {border ? spinsPer1000Yen(words, *border) : std::string(words.none)})),
            qText(fillIn(analysisTexts.startSpinShopRate, {spinsPer1000Yen(words, shopRate)}))};
}

} // namespace

SpinValueFigure startSpinFigure(const ExactFigures& exact, const ShopTerms& shop,
                                std::string_view name, std::string_view title,
                                ReportLanguage language) {
    SpinValueFigure figure;
    figure.title = qText(title);
    if (!exact.exists)
        return figure;
    figure.notes = borderNotes(language, exact.breakEven.mixed, shop.spinsPer1000Yen);
    const StartCounterValues& values = exact.byStartSpin;
    SpinValueSeries series{qText(name), {}, values.breakEven};
    for (const std::int64_t counter : values.tableCounters)
        series.points.push_back({counter, values.yenFrom(counter)});
    figure.series.push_back(std::move(series));
    return figure;
}

SpinValueFigure startSpinFigure(const MachineReport& report, ReportLanguage language) {
    return startSpinFigure(report.exact, report.document.shop,
                           nameIn(report.document.machine, language),
                           machineReportWords(language).startSpinHeading, language);
}

} // namespace quilbo
