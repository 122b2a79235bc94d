#pragma once

#include <string>

#include "analysis/report/analysisreport.h"

namespace quilbo {

// The readable report, in the language the options chose, columns aligned for a terminal
// in which CJK characters take two columns.
std::string textReport(const AnalysisReport& report);

// Terminal columns of a UTF-8 text: two for East Asian wide characters, one for the rest.
int displayWidth(std::string_view text);

} // namespace quilbo
