#include "analysis/reportlines.h"

#include <cmath>
#include <optional>

#include "analysis/reportwording.h"
#include "settings/numbertext.h"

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

std::string plusMinus(std::string value, std::string error) {
    return error == "-" || error == "-%" ? value : value + " ± " + error;
}

std::string fixedEstimate(const Estimate& estimate, int decimals) {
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
    if (rate.value <= 0)
        return std::string(none);
    return plusMinus("1/" + fixed(1.0 / rate.value, 1),
                     fixed(rate.standardError / (rate.value * rate.value), 1));
}

class LineBuilder {
public:
    explicit LineBuilder(const AnalysisReport& report)
        : report_(report)
        , words_(reportWording(report.setup.language)) {}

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
             std::string exact = "") {
        lines_.push_back({kind, std::string(label), std::move(value), std::move(exact)});
    }

    void row(std::string_view label, std::string value, std::string exact = "") {
        add(ReportLine::Kind::row, label, std::move(value), std::move(exact));
    }

    std::string odds(double probability) const {
        return probability > 0 ? "1/" + fixed(1.0 / probability, 2) : std::string(words_.none);
    }

    void machine() {
        const SettingsRecord& settings = report_.setup.settings;
        const Machine& machine = report_.machine;
        add(ReportLine::Kind::heading, words_.machineHeading);
        row(words_.normalOdds, "1/" + formatNumber(settings.normalOdds),
            fillIn(words_.drawnAs, {odds(machine.normalDraw.hitProbability())}));
        row(words_.kakuhenOdds, "1/" + formatNumber(settings.kakuhenOdds),
            fillIn(words_.drawnAs, {odds(machine.kakuhenDraw.hitProbability())}));
        row(words_.spinsPer1000Yen, formatNumber(settings.spinsPer1000Yen),
            fillIn(words_.ballCosts,
                   {formatNumber(machine.normalCost), formatNumber(machine.ballsPerPurchase)}));
        row(words_.spinsPerHour, formatNumber(settings.spinsPerHour));
        row(words_.payout, fillIn(words_.balls, {formatNumber(settings.payoutBalls)}));
        row(words_.kakuhenCost, fillIn(words_.balls, {formatNumber(settings.kakuhenBallsPerSpin)}));
        row(words_.buyPrice, fillIn(words_.yen, {formatNumber(settings.buyPrice)}));
        row(words_.sellPrice, fillIn(words_.yen, {formatNumber(settings.sellPrice)}));
    }

    void balance() {
        const BalanceFigures& balance = report_.simulated.balance;
        add(ReportLine::Kind::heading, words_.balanceHeading);
        row(words_.winRate, percentEstimate(balance.winRate));
        row(words_.mean, fixedEstimate(balance.mean, 0));
        row(words_.standardDeviation, fixed(balance.standardDeviation, 0));
        if (balance.plays == 0)
            return;
        row(words_.lowest, formatNumber(balance.lowest));
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            row(percentileLabel(words_, i), formatNumber(balance.percentiles[i]));
        row(words_.highest, formatNumber(balance.highest));
        row(words_.perHour, fixedEstimate(balance.perHour, 0));
    }

    void figures() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        const Machine& machine = report_.machine;
        add(ReportLine::Kind::columns, "", std::string(words_.simulated),
            std::string(words_.exact));
        add(ReportLine::Kind::group, words_.hitsHeading);
        row(words_.normalHitRate, oddsEstimate(simulated.normalHitRate, words_.none),
            odds(machine.normalDraw.hitProbability()));
        row(words_.kakuhenHitRate, oddsEstimate(simulated.kakuhenHitRate, words_.none),
            odds(machine.kakuhenDraw.hitProbability()));
        row(words_.chainShare, percentEstimate(simulated.chainShareOfFirstHits),
            machine.normalDraw.hitNumbers() > 0 ? percent(machine.normalDraw.kakuhenShareOfHits())
                                                : "-");
        row(words_.hitsPerPlay, fixedEstimate(simulated.hitsPerPlay, 2),
            fixed(exact.perPlay.hits(), 2));
        row(words_.chainsPerPlay, fixedEstimate(simulated.chainsPerPlay, 3),
            fixed(exact.perPlay.chainsStarted, 3));

        add(ReportLine::Kind::group,
            fillIn(words_.chainsHeading, {formatNumber(simulated.closedChains)}));
        if (simulated.unendingChains > 0)
            row(words_.unendingChains, formatNumber(simulated.unendingChains));
        if (exact.chain.closes)
            chainLengths();
        drySpells();
    }

    void chainLengths() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        row(words_.meanChainLength, fixedEstimate(simulated.meanChainLength, 3),
            fixed(exact.chain.meanLength, 3));
        for (int length = 2; length <= longestListedChain; ++length) {
            const bool last = length == longestListedChain;
            row(fillIn(last ? words_.chainLengthOrMore : words_.chainLength,
                       {formatNumber(length)}),
                percentEstimate(simulated.chainLengthShare[static_cast<std::size_t>(length)]),
                percent(last ? exact.chain.atLeastProbability(length)
                             : exact.chain.lengthProbability(length)));
        }
    }

    void drySpells() {
        const SimulatedFigures& simulated = report_.simulated;
        const ExactModel& exact = report_.exact;
        add(ReportLine::Kind::group, words_.drySpellHeading);
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            row(fillIn(words_.drySpell, {formatNumber(drySpellThresholds[i])}),
                percentEstimate(simulated.playsWithDrySpell[i]),
                percent(exact.playsWithDrySpell[i]));
    }

    void model() {
        const ExactModel& exact = report_.exact;
        add(ReportLine::Kind::heading, words_.modelHeading);
        for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
            row(fillIn(words_.drySpellPerRun, {formatNumber(drySpellThresholds[i])}),
                percent(exact.drySpellPerRun[i], 3));
        add(ReportLine::Kind::group, words_.cycleHeading);
        if (exact.cycle.exists) {
            row(words_.cycleHits, fixed(exact.cycle.hits, 3));
            row(fillIn(words_.cycleSpins,
                       {fixed(exact.cycle.normalSpins, 1), fixed(exact.cycle.kakuhenSpins, 1)}),
                fixed(exact.cycle.spins(), 1));
            row(words_.cycleNetBalls, fixed(exact.cycle.netBalls, 1));
        } else {
            row(words_.noCycle, "");
        }
        row(words_.longRunBallsPerSpin, fixed(exact.longRunBallsPerSpin, 3));
        row(words_.ballBreakEven, breakEvenText(report_, exact.ballBreakEven));
        row(words_.cashBreakEven, breakEvenText(report_, exact.cashBreakEven));
    }

    const AnalysisReport& report_;
    const ReportWording& words_;
    std::vector<ReportLine> lines_;
};

} // namespace

std::vector<ReportLine> reportLines(const AnalysisReport& report, ReportSection section) {
    return LineBuilder(report).build(section);
}

std::vector<std::string> runLines(const AnalysisReport& report) {
    const ReportWording& words = reportWording(report.setup.language);
    const AnalysisSetup& setup = report.setup;
    std::string run =
        fillIn(words.run, {formatNumber(setup.plays), formatNumber(setup.hours),
                           formatNumber(setup.spinsPerPlay), std::to_string(report.seed),
                           formatNumber(report.threads), fixed(report.seconds, 3)});
    if (setup.kernel == KernelChoice::spinBySpin)
        run += std::string(words.listSeparator) + std::string(words.spinBySpin);
    std::vector<std::string> lines{run};
    if (!report.complete)
        lines.push_back(fillIn(words.interrupted, {formatNumber(report.simulated.balance.plays),
                                                   formatNumber(setup.plays)}));
    return lines;
}

std::string spreadHeading(const AnalysisReport& report) {
    const ReportWording& words = reportWording(report.setup.language);
    std::string heading(words.spreadHeading);
    if (report.spread.plays < report.simulated.balance.plays) {
        heading += ' ';
        heading += fillIn(words.spreadSample, {formatNumber(report.spread.plays)});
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
