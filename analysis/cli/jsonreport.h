#pragma once

#include <string>

#include "analysis/analysisreport.h"

namespace quilbo {

// The report's figures for scripts: each simulated figure with its standard error and, where
// the model has one, its exact value.
std::string jsonReport(const AnalysisReport& report);

} // namespace quilbo
