#include "analysis/report/reportlines.h"

#include <cmath>
#include <optional>

#include "analysis/report/reportwording.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return "-";
    return formatNumber(roundHalfEven(value, decimals));
}

std::string percent(double share, int decimals = 2) {
    return std::isfinite(share) ? fixed(share * 100.0, decimals) + "%" : "-";
}

std::string plusMinus(const std::string& value, const std::string& error) {
    return error == "-" || error == "-%" ? value : value + " ± " + error;
}

// Numbers with all their decimals, and grouped digits where the style asks for them.
class NumberWriter {
public:
    explicit NumberWriter(ReportStyle style)
        : style_(style) {}

    std::string whole(std::int64_t value) const { return grouped(formatNumber(value)); }

    std::string places(double value, int decimals) const {
        if (!std::isfinite(value))
            return "-";
        std::string text = formatNumber(roundHalfEven(value, decimals));
        if (decimals > 0) {
            std::size_t point = text.find('.');
            if (point == std::string::npos) {
                point = text.size();
                text += '.';
            }
            text.append(static_cast<std::size_t>(decimals) - (text.size() - point - 1), '0');
        }
        return grouped(std::move(text));
    }

    std::string percent(double share, int decimals = 2) const {
        return std::isfinite(share) ? places(share * 100.0, decimals) + "%" : "-";
    }

    std::string estimate(const Estimate& estimate, int decimals) const {
        return plusMinus(places(estimate.value, decimals),
                         places(estimate.standardError, decimals));
    }

    std::string percentEstimate(const Estimate& estimate) const {
        if (!estimate.known())
            return "-";
        return plusMinus(percent(estimate.value), percent(estimate.standardError));
    }

    // A rate per spin as the odds 1/n, the error carried over to n.
    std::string oddsEstimate(const Estimate& rate, std::string_view none) const {
        if (!rate.known())
            return "-";
        if (rate.value <= 0)
            return std::string(none);
        return plusMinus("1/" + places(1.0 / rate.value, oddsDecimals),
                         places(rate.standardError / (rate.value * rate.value), oddsDecimals));
    }

    std::string odds(double probability, std::string_view none) const {
        return probability > 0 ? "1/" + places(1.0 / probability, oddsDecimals) : std::string(none);
    }

    std::string grouped(std::string text) const {
        return style_.groupDigits ? groupDigits(std::move(text)) : text;
    }

private:
    static constexpr int oddsDecimals = 1;
    ReportStyle style_;
};

class LineBuilder {
public:
    LineBuilder(const AnalysisReport& report, ReportStyle style)
        : report_(report)
        , words_(reportWording(report.setup.language))
        , numbers_(style) {}

    std::vector<ReportLine> build(ReportSection section) {
        switch (section) {
        case ReportSection::machine:
            machine();
            break;
        case ReportSection::balance:
            balance();
            break;
        case ReportSection::figures:
            figures();
            break;
        case ReportSection::model:
            model();
            break;
        }
        return std::move(lines_);
    }

private:
    void add(ReportLine::Kind kind, std::string_view label, std::string value = "",
             std::string exact = "", std::string note = "") {
        lines_.push_back(
            {kind, std::string(label), std::move(value), std::move(exact), std::move(note)});
    }

    void row(std::string_view label, std::string value, std::string exact = "") {
        add(ReportLine::Kind::row, label, std::move(value), std::move(exact));
    }

    void exactRow(std::string_view label, std::string exact) {
        add(ReportLine::Kind::row, label, "", std::move(exact));
    }

    void setting(std::string_view label, std::string value, std::string note = "") {
        add(ReportLine::Kind::setting, label, std::move(value), "", std::move(note));
    }

    // The odds a draw of the machine gives, as a note on a setting.
    std::string drawnOdds(double probability) const {
        return fillIn(words_.drawnAs, {probability > 0 ? "1/" + fixed(1.0 / probability, 2)
                                                       : std::string(words_.none)});
    }

    void machine() {
        const SettingsRecord& settings = report_.setup.settings;
        const Machine& machine = report_.machine;
        add(ReportLine::Kind::heading, words_.machineHeading);
        setting(words_.normalOdds, "1/" + formatNumber(settings.normalOdds),
                drawnOdds(machine.normalDraw.hitProbability()));
        setting(words_.kakuhenOdds, "1/" + formatNumber(settings.kakuhenOdds),
                drawnOdds(machine.kakuhenDraw.hitProbability()));
        setting(words_.spinsPer1000Yen, formatNumber(settings.spinsPer1000Yen),
                fillIn(words_.ballCosts, {numbers_.whole(machine.normalCost),
                                          numbers_.whole(machine.ballsPerPurchase)}));
        setting(words_.spinsPerHour, numbers_.whole(settings.spinsPerHour));
        setting(words_.payout, fillIn(words_.balls, {numbers_.whole(settings.payoutBalls)}));
        setting(words_.kakuhenCost,
                fillIn(words_.balls, {numbers_.whole(settings.kakuhenBallsPerSpin)}));
        setting(words_.buyPrice, fillIn(words_.yen, {formatNumber(settings.buyPrice)}));
        setting(words_.sellPrice,
                fillIn(words_.yen, {numbers_.grouped(formatNumber(settings.sellPrice))}));
    }

    void balance() {
        const BalanceFigures& balance = report_.simulated.balance;
        add(ReportLine::Kind::heading, words_.balanceHeading);
        row(words_.winRate, numbers_.percentEstimate(balance.winRate));
        row(words_.mean, numbers_.estimate(balance.mean, 0));
        row(words_.standardDeviation, numbers_.places(balance.standardDeviation, 0));
        if (balance.plays == 0)
            return;
        row(words_.lowest, numbers_.whole(balance.lowest));
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            row(percentileLabel(words_, i), numbers_.whole(balance.percentiles[i]));
        row(words_.highest, numbers_.whole(balance.highest));
        row(words_.perHour, numbers_.estimate(balance.perHour, 0));
    }

    void figures() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        const Machine& machine = report_.machine;
        add(ReportLine::Kind::columns, "", std::string(words_.simulated),
            std::string(words_.exact));
        add(ReportLine::Kind::group, words_.hitsHeading);
        row(words_.normalHitRate, numbers_.oddsEstimate(simulated.normalHitRate, words_.none),
            numbers_.odds(machine.normalDraw.hitProbability(), words_.none));
        row(words_.kakuhenHitRate, numbers_.oddsEstimate(simulated.kakuhenHitRate, words_.none),
            numbers_.odds(machine.kakuhenDraw.hitProbability(), words_.none));
        row(words_.chainShare, numbers_.percentEstimate(simulated.chainShareOfFirstHits),
            machine.normalDraw.hitNumbers() > 0
                ? numbers_.percent(machine.normalDraw.kakuhenShareOfHits())
                : "-");
        row(words_.hitsPerPlay, numbers_.estimate(simulated.hitsPerPlay, 2),
            numbers_.places(exact.perPlay.hits(), 2));
        row(words_.chainsPerPlay, numbers_.estimate(simulated.chainsPerPlay, 3),
            numbers_.places(exact.perPlay.chainsStarted, 3));

        add(ReportLine::Kind::group,
            fillIn(words_.chainsHeading, {numbers_.whole(simulated.closedChains)}));
        if (simulated.unendingChains > 0)
            row(words_.unendingChains, numbers_.whole(simulated.unendingChains));
        if (exact.chain.closes)
            chainLengths();
        drySpells();
    }

    void chainLengths() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        row(words_.meanChainLength, numbers_.estimate(simulated.meanChainLength, 3),
            numbers_.places(exact.chain.meanLength, 3));
        for (int length = 2; length <= longestListedChain; ++length) {
            const bool last = length == longestListedChain;
            row(fillIn(last ? words_.chainLengthOrMore : words_.chainLength,
                       {formatNumber(length)}),
                numbers_.percentEstimate(
                    simulated.chainLengthShare[static_cast<std::size_t>(length)]),
                numbers_.percent(last ? exact.chain.atLeastProbability(length)
                                      : exact.chain.lengthProbability(length)));
        }
    }

    void drySpells() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        add(ReportLine::Kind::group, words_.drySpellHeading);
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            row(fillIn(words_.drySpell, {formatNumber(drySpellThresholds[i])}),
                numbers_.percentEstimate(simulated.playsWithDrySpell[i]),
                numbers_.percent(exact.playsWithDrySpell[i]));
    }

    // The model's figures alone, under the exact heading.
    void model() {
        const ExactModel& exact = report_.exact;
        add(ReportLine::Kind::heading, words_.modelHeading);
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            exactRow(fillIn(words_.drySpellPerRun, {formatNumber(drySpellThresholds[i])}),
                     percent(exact.drySpellPerRun[i], 3));
        add(ReportLine::Kind::group, words_.cycleHeading);
        if (exact.cycle.exists) {
            exactRow(words_.cycleHits, fixed(exact.cycle.hits, 3));
            exactRow(fillIn(words_.cycleSpins, {fixed(exact.cycle.normalSpins, 1),
                                                fixed(exact.cycle.kakuhenSpins, 1)}),
                     numbers_.grouped(fixed(exact.cycle.spins(), 1)));
            exactRow(words_.cycleNetBalls, numbers_.grouped(fixed(exact.cycle.netBalls, 1)));
        } else {
            row(words_.noCycle, "");
        }
        exactRow(words_.longRunBallsPerSpin, fixed(exact.longRunBallsPerSpin, 3));
        exactRow(words_.ballBreakEven, breakEvenText(report_, exact.ballBreakEven));
        exactRow(words_.cashBreakEven, breakEvenText(report_, exact.cashBreakEven));
    }

    const AnalysisReport& report_;
    const ReportWording& words_;
    NumberWriter numbers_;
    std::vector<ReportLine> lines_;
};

} // namespace

std::string valueWithNote(const ReportLine& line) {
    return line.note.empty() ? line.value : line.value + " " + line.note;
}

std::vector<ReportLine> reportLines(const AnalysisReport& report, ReportSection section,
                                    ReportStyle style) {
    return LineBuilder(report, style).build(section);
}

std::vector<std::string> runLines(const AnalysisReport& report, ReportStyle style) {
    const ReportWording& words = reportWording(report.setup.language);
    const AnalysisSetup& setup = report.setup;
    const NumberWriter numbers(style);
    std::string run =
        fillIn(words.run, {numbers.whole(setup.plays), formatNumber(setup.hours),
                           numbers.whole(setup.spinsPerPlay), std::to_string(report.seed),
                           formatNumber(report.threads), fixed(report.seconds, 3)});
    if (setup.kernel == KernelChoice::spinBySpin)
        run += std::string(words.listSeparator) + std::string(words.spinBySpin);
    std::vector<std::string> lines{run};
    if (!report.complete)
        lines.push_back(fillIn(words.interrupted, {numbers.whole(report.simulated.balance.plays),
                                                   numbers.whole(setup.plays)}));
    return lines;
}

std::string spreadHeading(const AnalysisReport& report, ReportStyle style) {
    const ReportWording& words = reportWording(report.setup.language);
    std::string heading(words.spreadHeading);
    if (report.spread.plays < report.simulated.balance.plays) {
        heading += ' ';
        heading += fillIn(words.spreadSample, {NumberWriter(style).whole(report.spread.plays)});
    }
    return heading;
}

std::string percentileLabel(const ReportWording& words, std::size_t index) {
    const int p = balancePercentiles[index];
    return p == 50 ? std::string(words.median) : fillIn(words.percentile, {formatNumber(p)});
}

std::string breakEvenText(const AnalysisReport& report, const std::optional<double>& value) {
    const ReportWording& words = reportWording(report.setup.language);
    return value ? fillIn(words.spinsPer1000YenValue, {fixed(*value, 2)}) : std::string(words.none);
}

} // namespace quilbo
