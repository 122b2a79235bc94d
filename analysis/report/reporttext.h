#pragma once

#include <string>
#include <vector>

#include "analysis/report/machinereport.h"

namespace quilbo {

// Machines side by side, one column each: the machine and its shop, its exact figures beside
// the simulated ones, the play's value and the break-even lines; then machine by machine its
// states, its border table and its 期待値 by start spin. No row is without a figure.
std::string machineReportText(const std::vector<MachineReport>& machines, const ReportRun& run,
                              ReportLanguage language);

} // namespace quilbo
