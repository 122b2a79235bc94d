#pragma once

#include <string>
#include <vector>

#include "analysis/machinecomparison.h"

namespace quilbo {

inline constexpr const char* machinesReportSchema = "quilbo-machines-report/1";

// Machines side by side as JSON, laid out as docs/quilbo-machines-report-1.schema.json says:
// each machine as its file has it, its exact figures and its simulated ones with their
// standard errors. A figure that the model or the run does not give is null.
std::string machinesJsonReport(const std::vector<MachineAnalysis>& machines,
                               const ComparisonRun& run);

} // namespace quilbo
