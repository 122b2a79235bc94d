#pragma once

#include <string_view>

#include "analysis/exact/exactfigures.h"
#include "analysis/report/machinereport.h"
#include "analysis/report/reportwording.h"
#include "ui/chart/spinvaluechart.h"

namespace quilbo {

// The chart's figure of a machine's 期待値 by start spin, from its exact figures: their table
// of start counters, the break-even counter, and the border at the shop's own-ball share
// beside the shop's rate. A machine the solver cannot reckon gives only the title.
SpinValueFigure startSpinFigure(const ExactFigures& exact, const ShopTerms& shop,
                                std::string_view name, std::string_view title,
                                ReportLanguage language);
// The same of a machine's report.
SpinValueFigure startSpinFigure(const MachineReport& report, ReportLanguage language);

} // namespace quilbo
