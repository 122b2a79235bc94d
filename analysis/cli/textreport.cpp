/*
 * Lays out an analysis report as plain text in the chosen language. A builder object appends one
 * section after another to a single string, taking labels from a wording table and numbers from
 * the report. Rows put simulated figures beside exact ones in fixed columns, and missing values
 * show as a dash or as the wording for none. Alignment rests on display width, not byte count,
 * because labels may hold characters of several bytes that take one or two columns on a terminal.
 */
#include "textreport.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "numbertext.h"
#include "reportwording.h"

namespace quilbo {

namespace {

constexpr int labelColumns = 40;
// The value column starts after the 40 label columns, so the exact column starts at 40 + 26 = 66.
constexpr int valueColumns = 26;
constexpr int histogramBarColumns = 40;

// Puts the values in place of {0}, {1} and so on: "{0} / {1}" with 3 and 10 gives "3 / 10". Marks
// are found by number, so a wording may order them as its language needs or leave one out. Only
// the first occurrence of each mark is replaced.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text(pattern);
    int index = 0;
    for (const std::string& value : values) {
        std::string mark(1, '{');
        mark += std::to_string(index++);
        mark += '}';
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string padded(std::string text, int columns) {
    // At least one space is added, so an overlong label still stands apart from its value: width
    // 38 in 40 columns gets two spaces, width 45 gets one.
    text.append(static_cast<std::size_t>(std::max(columns - displayWidth(text), 1)), ' ');
    return text;
}

std::string rightAligned(const std::string& text, int columns) {
    // Unlike `padded`, this adds nothing when the text already fills the columns, so callers must
    // leave room for a gap.
    return std::string(static_cast<std::size_t>(std::max(columns - displayWidth(text), 0)), ' ') +
           text;
}

// The dash for a value that is not finite is also what `plusMinus` looks for to recognise a
// missing error.
std::string fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return "-";
    return formatNumber(roundHalfEven(value, decimals));
}

std::string percent(double share, int decimals = 2) {
    return std::isfinite(share) ? fixed(share * 100.0, decimals) + "%" : "-";
}

std::string plusMinus(std::string value, std::string error) {
    // A missing error leaves the value alone, without a dangling plus-minus sign.
    return error == "-" || error == "-%" ? value : value + " ± " + error;
}

std::string fixedEstimate(const Estimate& estimate, int decimals) {
    // There is no test for `known()` here: a value that is not finite already comes out of `fixed`
    // as a dash.
    return plusMinus(fixed(estimate.value, decimals), fixed(estimate.standardError, decimals));
}

std::string percentEstimate(const Estimate& estimate) {
    if (!estimate.known())
        return "-";
    return plusMinus(percent(estimate.value), percent(estimate.standardError));
}

// A rate per spin as the odds 1/n, the error carried over to n.
std::string oddsEstimate(const Estimate& rate, std::string_view none) {
    if (!rate.known())
        return "-";
    // A rate of zero was measured but has no finite odds, so it gets its own wording instead of
    // the dash for unknown.
    if (rate.value <= 0)
        return std::string(none);
    // The slope of 1/r is 1/r² in size, so an error s in the rate becomes s/r² in n. A rate of
    // 0.01 with error 0.0005 gives 1/100 with an error of 0.0005 / 0.0001 = 5. This is a
    // first-order approximation, good while the error is small beside the rate.
    return plusMinus("1/" + fixed(1.0 / rate.value, 1),
                     fixed(rate.standardError / (rate.value * rate.value), 1));
}

// Holds references to the report and the wording, so both must outlive it. It is meant for a
// single `build()`: the sections append to `text_`, which is never cleared, and a second call
// would repeat them.
class TextReport {
public:
    explicit TextReport(const AnalysisReport& report)
        : report_(report)
        , words_(reportWording(report.options.language)) {}

    std::string build() {
        header();
        machine();
        balance();
        histogram();
        figures();
        model();
        return text_;
    }

private:
    void line(const std::string& text) { text_ += text + "\n"; }

    void heading(std::string_view text) {
        line("");
        line(std::string(text));
    }

    // Pads label and value to their columns, then adds the exact figure if there is one. A label
    // or value that is too wide pushes the rest of its row to the right instead of being cut.
    void row(std::string_view label, const std::string& value, const std::string& exact = "") {
        std::string text = padded("  " + std::string(label), labelColumns) + value;
        if (!exact.empty())
            text = padded(std::move(text), labelColumns + valueColumns) + exact;
        // An empty value would otherwise leave the label's padding at the end of the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        line(text);
    }

    // The exact counterpart of `oddsEstimate`, with two decimals and no error; a probability of
    // zero gets the wording for none rather than a division by zero.
    std::string odds(double probability) const {
        return probability > 0 ? "1/" + fixed(1.0 / probability, 2) : std::string(words_.none);
    }

    void header() {
        const AnalyzeOptions& options = report_.options;
        line(std::string(words_.title));
        std::string run =
            fill(words_.run, {formatNumber(options.plays), formatNumber(options.hours),
                              formatNumber(options.spinsPerPlay), std::to_string(report_.seed),
                              formatNumber(report_.threads), fixed(report_.seconds, 3)});
        if (options.kernel == KernelChoice::spinBySpin)
            run += std::string(words_.listSeparator) + std::string(words_.spinBySpin);
        line("  " + run);
        // Sets the plays that were finished against the plays asked for, since the figures below
        // rest on the finished ones alone.
        if (!report_.complete)
            line("  " + fill(words_.interrupted, {formatNumber(report_.simulated.balance.plays),
                                                  formatNumber(options.plays)}));
    }

    void machine() {
        const SettingsRecord& settings = report_.options.settings;
        const Machine& machine = report_.machine;
        heading(words_.machineHeading);
        // The first column has the odds as set, the second the odds of the draw the machine really
        // uses, which may differ from the setting.
        row(words_.normalOdds, "1/" + formatNumber(settings.normalOdds),
            fill(words_.drawnAs, {odds(machine.normalDraw.hitProbability())}));
        row(words_.kakuhenOdds, "1/" + formatNumber(settings.kakuhenOdds),
            fill(words_.drawnAs, {odds(machine.kakuhenDraw.hitProbability())}));
        row(words_.spinsPer1000Yen, formatNumber(settings.spinsPer1000Yen),
            fill(words_.ballCosts,
                 {formatNumber(machine.normalCost), formatNumber(machine.ballsPerPurchase)}));
        row(words_.spinsPerHour, formatNumber(settings.spinsPerHour));
        row(words_.payout, fill(words_.balls, {formatNumber(settings.payoutBalls)}));
        row(words_.kakuhenCost, fill(words_.balls, {formatNumber(settings.kakuhenBallsPerSpin)}));
        row(words_.buyPrice, fill(words_.yen, {formatNumber(settings.buyPrice)}));
        row(words_.sellPrice, fill(words_.yen, {formatNumber(settings.sellPrice)}));
    }

    void balance() {
        const BalanceFigures& balance = report_.simulated.balance;
        heading(words_.balanceHeading);
        row(words_.winRate, percentEstimate(balance.winRate));
        row(words_.mean, fixedEstimate(balance.mean, 0));
        row(words_.standardDeviation, fixed(balance.standardDeviation, 0));
        // Without a play there is no lowest or highest balance and no percentile to show, so the
        // section ends here.
        if (balance.plays == 0)
            return;
        row(words_.lowest, formatNumber(balance.lowest));
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i) {
            const int p = balancePercentiles[i];
            const std::string label =
                p == 50 ? std::string(words_.median) : fill(words_.percentile, {formatNumber(p)});
            row(label, formatNumber(balance.percentiles[i]));
        }
        row(words_.highest, formatNumber(balance.highest));
        row(words_.perHour, fixedEstimate(balance.perHour, 0));
    }

    void histogram() {
        const BalanceFigures& balance = report_.simulated.balance;
        if (balance.histogram.empty())
            return;
        heading(words_.histogramHeading);
        // The fullest bin sets the scale, and its bar takes all 40 columns.
        std::int64_t most = 0;
        for (const BalanceBin& bin : balance.histogram)
            most = std::max(most, bin.plays);
        // The labels are built in a first pass, because the widest must be known before any line
        // can be aligned.
        std::vector<std::string> ranges;
        int rangeColumns = 0;
        for (const BalanceBin& bin : balance.histogram) {
            ranges.push_back(fill(words_.binRange, {formatNumber(bin.from), formatNumber(bin.to)}));
            rangeColumns = std::max(rangeColumns, displayWidth(ranges.back()));
        }
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const BalanceBin& bin = balance.histogram[i];
            const std::string count = formatNumber(bin.plays);
            const std::string share = percent(static_cast<double>(bin.plays) / balance.plays, 1);
            // With 200 plays in the fullest bin, a bin of 50 gets 50 / 200 * 40 = 10 marks, while
            // one of 2 gets 0.4, rounded to none. The count and share still show that such a bin
            // is not empty.
            const auto bar = static_cast<std::size_t>(
                std::lround(static_cast<double>(bin.plays) / most * histogramBarColumns));
            // Of the four extra columns two are the indent and two the gap after the widest range.
            std::string text = padded("  " + ranges[i], rangeColumns + 4);
            text += rightAligned(count, 9) + rightAligned(share, 8);
            text += "  " + std::string(bar, '#');
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            line(text);
        }
    }

    void figures() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        const Machine& machine = report_.machine;
        line("");
        row("", std::string(words_.simulated), std::string(words_.exact));
        line(std::string(words_.hitsHeading));
        row(words_.normalHitRate, oddsEstimate(simulated.normalHitRate, words_.none),
            odds(machine.normalDraw.hitProbability()));
        row(words_.kakuhenHitRate, oddsEstimate(simulated.kakuhenHitRate, words_.none),
            odds(machine.kakuhenDraw.hitProbability()));
        // A draw without hit numbers has no hits to take a share of, so the exact column shows a
        // dash.
        row(words_.chainShare, percentEstimate(simulated.chainShareOfFirstHits),
            machine.normalDraw.hitNumbers() > 0 ? percent(machine.normalDraw.kakuhenShareOfHits())
                                                : "-");
        row(words_.hitsPerPlay, fixedEstimate(simulated.hitsPerPlay, 2),
            fixed(exact.perPlay.hits(), 2));
        row(words_.chainsPerPlay, fixedEstimate(simulated.chainsPerPlay, 3),
            fixed(exact.perPlay.chainsStarted, 3));

        line(fill(words_.chainsHeading, {formatNumber(simulated.closedChains)}));
        if (simulated.unendingChains > 0)
            row(words_.unendingChains, formatNumber(simulated.unendingChains));
        // The length rows are left out when the exact chain does not close; the dry spells follow
        // either way.
        if (exact.chain.closes)
            chainLengths();
        drySpells();
    }

    void chainLengths() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        row(words_.meanChainLength, fixedEstimate(simulated.meanChainLength, 3),
            fixed(exact.chain.meanLength, 3));
        // The last row covers its length and all longer ones, so its exact figure is the at-least
        // probability, not that of the single length. The last simulated slot has to hold the same
        // pooled share for the two columns to be comparable.
        for (int length = 2; length <= longestListedChain; ++length) {
            const bool last = length == longestListedChain;
            row(fill(last ? words_.chainLengthOrMore : words_.chainLength, {formatNumber(length)}),
                percentEstimate(simulated.chainLengthShare[static_cast<std::size_t>(length)]),
                percent(last ? exact.chain.atLeastProbability(length)
                             : exact.chain.lengthProbability(length)));
        }
    }

    void drySpells() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        line(std::string(words_.drySpellHeading));
        // The thresholds, the simulated shares and the exact shares are matched by index and must
        // keep the same order.
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            row(fill(words_.drySpell, {formatNumber(drySpellThresholds[i])}),
                percentEstimate(simulated.playsWithDrySpell[i]),
                percent(exact.playsWithDrySpell[i]));
    }

    std::string spinsPer1000Yen(const std::optional<double>& value) const {
        return value ? fill(words_.spinsPer1000YenValue, {fixed(*value, 2)})
                     : std::string(words_.none);
    }

    void model() {
        const ExactModel& exact = report_.exact;
        heading(words_.modelHeading);
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            row(fill(words_.drySpellPerRun, {formatNumber(drySpellThresholds[i])}),
                percent(exact.drySpellPerRun[i], 3));
        line(std::string(words_.cycleHeading));
        // Hits, spins and net balls are shown only when the cycle exists; otherwise one row says
        // that there is none. The break-even rows below handle their own missing values.
        if (exact.cycle.exists) {
            row(words_.cycleHits, fixed(exact.cycle.hits, 3));
            row(fill(words_.cycleSpins,
                     {fixed(exact.cycle.normalSpins, 1), fixed(exact.cycle.kakuhenSpins, 1)}),
                fixed(exact.cycle.spins(), 1));
            row(words_.cycleNetBalls, fixed(exact.cycle.netBalls, 1));
        } else {
            row(words_.noCycle, "");
        }
        row(words_.longRunBallsPerSpin, fixed(exact.longRunBallsPerSpin, 3));
        row(words_.ballBreakEven, spinsPer1000Yen(exact.ballBreakEven));
        row(words_.cashBreakEven, spinsPer1000Yen(exact.cashBreakEven));
    }

    const AnalysisReport& report_;
    const ReportWording& words_;
    std::string text_;
};

// Tells which code points take two terminal columns, chiefly Hangul, CJK and full-width forms.
// U+303F lies inside the large CJK range but is narrow. The half-width forms from U+FF61 on count
// as one column, as does everything above U+FFFF.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

} // namespace

// Decodes UTF-8 by hand and adds up columns. The text must be valid UTF-8: a stray continuation
// byte would be taken for the start of a two-byte character.
int displayWidth(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: for three bytes 0x7F >> 3 is 0x0F.
        // The bytes E3 81 82 give 3, then 0xC1, then 0x3042, which is wide and counts two columns.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition keeps a character cut off at the end of the text from being read
        // past it; `i` then steps beyond the size and the outer loop ends.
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
