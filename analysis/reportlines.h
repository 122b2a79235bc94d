#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysisreport.h"

namespace quilbo {

// A line of a report's figures, in the report's language, before any layout.
struct ReportLine {
    enum class Kind {
        heading, // begins a section
        group,   // begins a group of rows within a section
        columns, // the heads of the value and the exact value
        row,     // a label with its value and, where there is one, its exact value
    };
    Kind kind = Kind::row;
    std::string label;
    std::string value;
    std::string exact;
};

enum class ReportSection { machine, balance, figures, model };

std::vector<ReportLine> reportLines(const AnalysisReport& report, ReportSection section);

// What was run, and for a stopped run how much of it was done.
std::vector<std::string> runLines(const AnalysisReport& report);

// The heading of the balance on the way, with the plays it comes from when not all.
std::string spreadHeading(const AnalysisReport& report);
// "5% 点" ... "中央値" ... for the percentiles of balancePercentiles, by index.
std::string percentileLabel(const ReportWording& words, std::size_t index);
// A break-even point of the exact model as spins per 1000 yen, or "なし".
std::string breakEvenText(const AnalysisReport& report, const std::optional<double>& value);

} // namespace quilbo
