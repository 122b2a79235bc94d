#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/model/playoutcome.h"
#include "analysis/report/analysisreport.h"
#include "analysis/report/reportlines.h"

namespace quilbo {

// Spreadsheets take a UTF-8 file for UTF-8 only when it begins with this mark.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// One line of comma-separated fields ending in CR LF; a field with a comma, a quote or a
// line break is quoted, its quotes doubled.
std::string csvLine(std::span<const std::string> fields);

// A file of one line per play: its number, final balance, spins, hits, chains and longest
// normal-mode dry spell, under heads in the report's language. Written line by line, as a
// run of millions of plays makes a file of hundreds of megabytes.
void writePlaysCsv(std::ostream& out, const AnalysisReport& report,
                   std::span<const PlaySummary> plays);

// The report's lines as a table: item, simulated, exact and setting, sections in the order
// given, a heading or group alone in its first field.
std::string tableCsv(const AnalysisReport& report, std::span<const ReportSection> sections);

} // namespace quilbo
