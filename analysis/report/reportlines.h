#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/report/analysisreport.h"

namespace quilbo {

// A line of a report's figures, in the report's language, before any layout.
struct ReportLine {
    enum class Kind {
        heading, // begins a section
        group,   // begins a group of rows within a section
        columns, // the heads of the value and the exact value
        row,     // a label with its simulated value, its exact value, or both
        setting, // a label with a setting's value and a note on how the machine takes it
    };
    Kind kind = Kind::row;
    std::string label;
    std::string value;
    std::string exact;
    std::string note;
};

// A setting's value with its note, where it has one, as one text.
std::string valueWithNote(const ReportLine& line);

enum class ReportSection { machine, balance, figures, model };

// How numbers are written: a window groups the digits of money and counts, a plain text
// report keeps them as scripts read them.
struct ReportStyle {
    bool groupDigits = false;
};

// Beside an exact value, and with its standard error, a simulated value keeps as many
// decimals as they have, so that the two line up.
std::vector<ReportLine> reportLines(const AnalysisReport& report, ReportSection section,
                                    ReportStyle style = {});

// What was run, and for a stopped run how much of it was done.
std::vector<std::string> runLines(const AnalysisReport& report, ReportStyle style = {});

// The heading of the balance on the way, with the plays it comes from when not all.
std::string spreadHeading(const AnalysisReport& report, ReportStyle style = {});
// "5% 点" ... "中央値" ... for the percentiles of balancePercentiles, by index.
std::string percentileLabel(const ReportWording& words, std::size_t index);
// A break-even point of the exact model as spins per 1000 yen, or "なし".
std::string breakEvenText(const AnalysisReport& report, const std::optional<double>& value);

} // namespace quilbo
