#include "ui/analysis/startspinfigure.h"

#include <cmath>
#include <string>

#include "analysis/comparisonwording.h"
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

SpinValueFigure startSpinFigure(const TableMachine& machine, const TableExactModel& model,
                                std::string_view name, ReportLanguage language) {
    SpinValueFigure figure;
    figure.title = qText(comparisonWording(language).startSpinHeading);
    if (!model.exists)
        return figure;
    figure.notes = borderNotes(language, model.mixedBreakEven, machine.spinsPer1000Yen());
    SpinValueSeries series{qText(name), {}, model.byStartSpin.breakEven};
    for (const StartSpinValue& row : model.byStartSpin.rows)
        series.points.push_back({row.startSpins, row.yen});
    figure.series.push_back(std::move(series));
    return figure;
}

SpinValueFigure startSpinFigure(const MachineReport& report, ReportLanguage language) {
    SpinValueFigure figure;
    figure.title = qText(machineReportWords(language).startSpinHeading);
    const ExactFigures& exact = report.exact;
    if (!exact.exists)
        return figure;
    figure.notes =
        borderNotes(language, exact.breakEven.mixed, report.document.shop.spinsPer1000Yen);
    const StartCounterValues& values = exact.byStartSpin;
    SpinValueSeries series{qText(nameIn(report.document.machine, language)), {}, values.breakEven};
    for (const std::int64_t counter : values.tableCounters)
        series.points.push_back({counter, values.yenFrom(counter)});
    figure.series.push_back(std::move(series));
    return figure;
}

} // namespace quilbo
