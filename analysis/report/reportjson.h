#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/report/machinereport.h"

namespace quilbo {

inline constexpr std::string_view machineReportSchema = "quilbo-analyze-report/2";

// Machines side by side as JSON, laid out as docs/quilbo-analyze-report-2.schema.json says:
// each machine as its file of version 2 has it, its exact figures and its simulated ones with
// their standard errors. A figure that the model or the run does not give is null.
std::string machineReportJson(const std::vector<MachineReport>& machines, const ReportRun& run);

} // namespace quilbo
