#include "analysis/exact/exactmodel.h"

#include <algorithm>
#include <vector>

#include "analysis/model/portablemath.h"
#include "engine/spin.h"

namespace quilbo {

namespace {

// Per-spin chances of leaving each mode: a kakuhen hit in normal mode, a normal hit in
// kakuhen mode.
struct ModeSwitch {
    double enterKakuhen = 0;
    double leaveKakuhen = 0;
};

ModeSwitch modeSwitch(const Machine& machine) {
    return {machine.normalDraw.kakuhenProbability(), machine.kakuhenDraw.normalProbability()};
}

ChainLaw chainLaw(const Machine& machine) {
    ChainLaw chain;
    const DrawOutcomes& draw = machine.kakuhenDraw;
    chain.closes = draw.normalNumbers > 0;
    chain.goesOnProbability = draw.kakuhenShareOfHits();
    if (chain.closes)
        chain.meanLength = 1.0 + 1.0 / (1.0 - chain.goesOnProbability);
    return chain;
}

CycleLaw cycleLaw(const Machine& machine) {
    CycleLaw cycle;
    const ModeSwitch switches = modeSwitch(machine);
    const double firstHitRate = machine.normalDraw.hitProbability();
    cycle.exists = firstHitRate > 0 && (switches.enterKakuhen == 0 || switches.leaveKakuhen > 0);
    if (!cycle.exists)
        return cycle;
    const double chainShare = switches.enterKakuhen / firstHitRate;
    const double hitsInKakuhen =
        chainShare > 0 ? chainShare * machine.kakuhenDraw.hitProbability() / switches.leaveKakuhen
                       : 0.0;
    cycle.hits = 1.0 + hitsInKakuhen;
    cycle.normalSpins = 1.0 / firstHitRate;
    cycle.kakuhenSpins = chainShare > 0 ? chainShare / switches.leaveKakuhen : 0.0;
    cycle.netBalls = static_cast<double>(machine.payout) * cycle.hits -
                     static_cast<double>(machine.normalCost) * cycle.normalSpins -
                     static_cast<double>(machine.kakuhenCost) * cycle.kakuhenSpins;
    return cycle;
}

double ballsPerSpinIn(const DrawOutcomes& draw, std::int64_t cost, const Machine& machine) {
    return draw.hitProbability() * static_cast<double>(machine.payout) - static_cast<double>(cost);
}

double longRunBallsPerSpin(const Machine& machine) {
    const ModeSwitch switches = modeSwitch(machine);
    const double normal = ballsPerSpinIn(machine.normalDraw, machine.normalCost, machine);
    const double kakuhen = ballsPerSpinIn(machine.kakuhenDraw, machine.kakuhenCost, machine);
    if (switches.enterKakuhen == 0)
        return normal;
    if (switches.leaveKakuhen == 0)
        return kakuhen;
    const double total = switches.enterKakuhen + switches.leaveKakuhen;
    return (switches.leaveKakuhen * normal + switches.enterKakuhen * kakuhen) / total;
}

// The cost of the normal-mode spins is what a break-even line trades against the balls that
// a cycle's hits bring beyond the cost of its kakuhen spins.
double ballsFromHits(const Machine& machine, const CycleLaw& cycle) {
    return static_cast<double>(machine.payout) * cycle.hits -
           static_cast<double>(machine.kakuhenCost) * cycle.kakuhenSpins;
}

std::optional<double> ballBreakEven(const Machine& machine, const CycleLaw& cycle) {
    const double gain = ballsFromHits(machine, cycle);
    if (!cycle.exists || gain <= 0 || machine.ballsPerPurchase <= 0)
        return std::nullopt;
    return static_cast<double>(machine.ballsPerPurchase) * cycle.normalSpins / gain;
}

std::optional<double> cashBreakEven(const Machine& machine, const CycleLaw& cycle) {
    const double gainYen = static_cast<double>(machine.sellPrice) * ballsFromHits(machine, cycle);
    if (!cycle.exists || gainYen <= 0)
        return std::nullopt;
    return static_cast<double>(purchaseYen) * cycle.normalSpins / gainYen;
}

// The mode is a two-state Markov chain from one spin to the next, started in normal mode, so
// the chance of kakuhen mode at spin t is K (1 - r^t) with K = e / (e + l), r = 1 - e - l.
PlayExpectation playExpectation(const Machine& machine, std::int64_t spins) {
    PlayExpectation expectation;
    const ModeSwitch switches = modeSwitch(machine);
    const double total = switches.enterKakuhen + switches.leaveKakuhen;
    const auto n = static_cast<double>(spins);
    if (switches.enterKakuhen > 0) {
        const double decayed = -portableExpm1(n * portableLog1p(-total)); // 1 - r^n
        expectation.kakuhenSpins = switches.enterKakuhen / total * (n - decayed / total);
    }
    expectation.normalSpins = n - expectation.kakuhenSpins;
    expectation.normalModeHits = machine.normalDraw.hitProbability() * expectation.normalSpins;
    expectation.kakuhenModeHits = machine.kakuhenDraw.hitProbability() * expectation.kakuhenSpins;
    expectation.chainsStarted = switches.enterKakuhen * expectation.normalSpins;
    return expectation;
}

} // namespace

double ChainLaw::lengthProbability(int length) const {
    if (!closes || length < 2)
        return 0.0;
    return portablePow(goesOnProbability, length - 2) * (1.0 - goesOnProbability);
}

double ChainLaw::atLeastProbability(int length) const {
    if (!closes)
        return 1.0;
    return length <= 2 ? 1.0 : portablePow(goesOnProbability, length - 2);
}

// The normal-mode runs still open are kept as the mass that entered a fresh run at each of the
// last `length` spins; a run that entered at spin s has missed t - s spins by spin t, so the
// whole open mass follows from one multiplication per spin.
double drySpellChance(const Machine& machine, std::int64_t spins, std::int64_t length) {
    if (length <= 0)
        return 1.0;
    if (spins < length)
        return 0.0;
    const ModeSwitch switches = modeSwitch(machine);
    const double miss = 1.0 - machine.normalDraw.hitProbability();
    const double normalHit = machine.normalDraw.normalProbability();
    const double survivesRun = portablePow(miss, static_cast<double>(length));
    std::vector<double> entered(static_cast<std::size_t>(length), 0.0);
    entered[0] = 1.0;
    double open = 1.0;    // in normal mode, no dry spell of `length` yet
    double kakuhen = 0.0; // in kakuhen mode, no dry spell yet
    double dry = 0.0;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        double& slot = entered[static_cast<std::size_t>((spin + 1) % length)];
        const double reachedNow = slot * survivesRun; // entered `length` - 1 spins ago
        const double enteringNext = open * normalHit + kakuhen * switches.leaveKakuhen;
        kakuhen = kakuhen * (1.0 - switches.leaveKakuhen) + open * switches.enterKakuhen;
        open = std::max(0.0, open * miss - reachedNow + enteringNext);
        dry += reachedNow;
        slot = enteringNext;
    }
    return std::clamp(dry, 0.0, 1.0);
}

ExactModel exactModel(const Machine& machine, std::int64_t spinsPerPlay) {
    ExactModel model;
    model.chain = chainLaw(machine);
    model.cycle = cycleLaw(machine);
    model.longRunBallsPerSpin = longRunBallsPerSpin(machine);
    model.ballBreakEven = ballBreakEven(machine, model.cycle);
    model.cashBreakEven = cashBreakEven(machine, model.cycle);
    model.perPlay = playExpectation(machine, spinsPerPlay);
    const double miss = 1.0 - machine.normalDraw.hitProbability();
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i) {
        model.drySpellPerRun[i] = portablePow(miss, static_cast<double>(drySpellThresholds[i]));
        model.playsWithDrySpell[i] = drySpellChance(machine, spinsPerPlay, drySpellThresholds[i]);
    }
    return model;
}

} // namespace quilbo
