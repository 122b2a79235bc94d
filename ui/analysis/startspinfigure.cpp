#include "ui/analysis/startspinfigure.h"

#include <cmath>
#include <string>

#include "analysis/comparisonwording.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/analysis/analysistexts.h"

namespace quilbo {

namespace {

std::string spinsPer1000Yen(const ReportWording& words, double spins) {
    return fillIn(words.spinsPer1000YenValue, {formatNumber(roundHalfEven(spins, 2))});
}

} // namespace

SpinValueFigure startSpinFigure(const TableMachine& machine, const TableExactModel& model,
                                std::string_view name, ReportLanguage language) {
    const ReportWording& words = reportWording(language);
    SpinValueFigure figure;
    figure.title = qText(comparisonWording(language).startSpinHeading);
    if (!model.exists)
        return figure;
    const std::optional<double>& border = model.mixedBreakEven;
    figure.notes << qText(fillIn(
                        analysisTexts.startSpinBorder,
                        {border ? spinsPer1000Yen(words, *border) : std::string(words.none)}))
                 << qText(fillIn(analysisTexts.startSpinShopRate,
                                 {spinsPer1000Yen(words, machine.spinsPer1000Yen())}));
    SpinValueSeries series{qText(name), {}, model.byStartSpin.breakEven};
    for (const StartSpinValue& row : model.byStartSpin.rows)
        series.points.push_back({row.startSpins, row.yen});
    figure.series.push_back(std::move(series));
    return figure;
}

} // namespace quilbo
