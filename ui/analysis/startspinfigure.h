#pragma once

#include <string_view>

#include "analysis/report/machinereport.h"
#include "analysis/reportwording.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablemachine.h"
#include "ui/chart/spinvaluechart.h"

namespace quilbo {

// The chart's figure of a machine's 期待値 by start spin: its table of start counters, its
// break-even counter, and the border at the shop's own-ball share beside the shop's rate.
// A machine the model cannot reckon gives only the title.
SpinValueFigure startSpinFigure(const TableMachine& machine, const TableExactModel& model,
                                std::string_view name, ReportLanguage language);
// The same of a machine of states, from its exact figures' table by start spin.
SpinValueFigure startSpinFigure(const MachineReport& report, ReportLanguage language);

} // namespace quilbo
