#pragma once

#include <string>
#include <string_view>

#include "analysis/report/analysisreport.h"

namespace quilbo {

// The name and version of the report's layout, which docs/ describes as a JSON Schema; the
// version goes up with any change a script could trip over.
inline constexpr std::string_view jsonReportSchema = "quilbo-analyze-report/1";

// The report's figures for scripts: each simulated figure with its standard error and, where
// the model has one, its exact value.
std::string jsonReport(const AnalysisReport& report);

} // namespace quilbo
