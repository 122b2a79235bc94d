#include "analysis/report/textreport.h"

#include <algorithm>
#include <cmath>

#include "analysis/report/reportlines.h"
#include "analysis/report/reportwording.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

constexpr int labelColumns = 40;
constexpr int valueColumns = 26;
constexpr int histogramBarColumns = 40;
constexpr int spreadColumns = 10;

std::string padded(std::string text, int columns) {
    text.append(static_cast<std::size_t>(std::max(columns - displayWidth(text), 1)), ' ');
    return text;
}

std::string rightAligned(const std::string& text, int columns) {
    return std::string(static_cast<std::size_t>(std::max(columns - displayWidth(text), 0)), ' ') +
           text;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class TextReport {
public:
    explicit TextReport(const AnalysisReport& report)
        : report_(report)
        , words_(reportWording(report.setup.language)) {}

    std::string build() {
        header();
        section(ReportSection::machine);
        section(ReportSection::balance);
        histogram();
        section(ReportSection::figures);
        section(ReportSection::model);
        spread();
        return text_;
    }

private:
    void line(const std::string& text) { text_ += text + "\n"; }

    // The second text goes in the exact column, under its heading, even without a first.
    void row(std::string_view label, const std::string& value, const std::string& exact) {
        std::string text = padded("  " + std::string(label), labelColumns) + value;
        if (!exact.empty())
            text = padded(std::move(text), labelColumns + valueColumns) + exact;
        line(trimmed(std::move(text)));
    }

    void section(ReportSection section) {
        for (const ReportLine& each : reportLines(report_, section)) {
            switch (each.kind) {
            case ReportLine::Kind::heading:
                line("");
                line(each.label);
                break;
            case ReportLine::Kind::group:
                line(each.label);
                break;
            case ReportLine::Kind::columns:
                line("");
                row(each.label, each.value, each.exact);
                break;
            case ReportLine::Kind::row:
                row(each.label, each.value, each.exact);
                break;
            case ReportLine::Kind::setting:
                row(each.label, each.value, each.note);
                break;
            }
        }
    }

    void header() {
        line(std::string(words_.title));
        for (const std::string& run : runLines(report_))
            line("  " + run);
    }

    void histogram() {
        const BalanceFigures& balance = report_.simulated.balance;
        if (balance.histogram.empty())
            return;
        line("");
        line(std::string(words_.histogramHeading));
        std::int64_t most = 0;
        for (const BalanceBin& bin : balance.histogram)
            most = std::max(most, bin.plays);
        std::vector<std::string> ranges;
        int rangeColumns = 0;
        for (const BalanceBin& bin : balance.histogram) {
            ranges.push_back(
                fillIn(words_.binRange, {formatNumber(bin.from), formatNumber(bin.to)}));
            rangeColumns = std::max(rangeColumns, displayWidth(ranges.back()));
        }
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const BalanceBin& bin = balance.histogram[i];
            const double share = static_cast<double>(bin.plays) / balance.plays;
            const auto bar = static_cast<std::size_t>(
                std::lround(static_cast<double>(bin.plays) / most * histogramBarColumns));
            std::string text = padded("  " + ranges[i], rangeColumns + 4);
            text += rightAligned(formatNumber(bin.plays), 9);
            text += rightAligned(formatNumber(roundHalfEven(share * 100.0, 1)) + "%", 8);
            text += "  " + std::string(bar, '#');
            line(trimmed(std::move(text)));
        }
    }

    // Only for a run that noted its balance on the way.
    void spread() {
        const BalanceSpread& spread = report_.spread;
        if (spread.points.empty())
            return;
        line("");
        line(spreadHeading(report_));
        // Wide enough for the longest heading, with a blank between columns.
        int columns = spreadColumns;
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            columns = std::max(columns, displayWidth(percentileLabel(words_, i)) + 1);
        std::string heads = padded("", labelColumns / 2);
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            heads += rightAligned(percentileLabel(words_, i), columns);
        line(heads);
        for (const SpreadPoint& point : spread.points) {
            std::string text =
                padded("  " + fillIn(words_.hours, {formatNumber(roundHalfEven(point.hours, 2))}),
                       labelColumns / 2);
            for (const std::int64_t balance : point.percentiles)
                text += rightAligned(formatNumber(balance), columns);
            line(text);
        }
    }

    const AnalysisReport& report_;
    const ReportWording& words_;
    std::string text_;
};

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

} // namespace

int displayWidth(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        columns += isWide(c) ? 2 : 1;
        i += length;
    }
    return columns;
}

std::string textReport(const AnalysisReport& report) {
    return TextReport(report).build();
}

} // namespace quilbo
