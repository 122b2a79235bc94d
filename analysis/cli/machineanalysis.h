#pragma once

#include <ostream>
#include <string>

#include "analysis/cli/analyzeoptions.h"

namespace quilbo {

// Reads every --machine file, then, when all are good, analyses them side by side and writes
// the report to `out`, and its tables to `csv` when --csv asks for them. A bad file is named on
// `errors` and nothing is analysed.
int analyzeMachineFiles(const AnalyzeOptions& options, std::uint64_t seed, int threads,
                        std::ostream& out, std::ostream& csv, std::ostream& errors);

// The options' machine as the text of a machine file.
std::string optionsMachineFile(const SettingsRecord& settings);

} // namespace quilbo
