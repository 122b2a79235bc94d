#include "analysis/tablekernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/portablemath.h"

namespace quilbo {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

void addSpins(TableTotals& totals, int mode, std::int64_t spins, double ballsPerSpin,
              std::int64_t ticksPerSpin) {
    totals.spinsByMode[static_cast<std::size_t>(mode)] += spins;
    totals.balls -= ballsPerSpin * static_cast<double>(spins);
    totals.ticks += spins * ticksPerSpin;
}

void addHit(TableTotals& totals, int mode, bool first, double balls) {
    ++totals.hitsByMode[static_cast<std::size_t>(mode)];
    totals.firstHits += first ? 1 : 0;
    totals.balls += balls;
}

} // namespace

TableKernel::TableKernel(const TableMachine& machine) {
    const StateGraph graph = stateGraph(machine);
    // A spin in `normal` takes as many ticks as the support plays in an hour and the other way
    // round, so that every length of play is a whole number of ticks.
    ticksPerHour_ = machine.normalSpinsPerHour * machine.supportSpinsPerHour;
    for (const MachineState& from : graph.states) {
        State state;
        state.mode = static_cast<int>(from.mode);
        state.limit = from.limit;
        state.hits = from.hitChance > 0;
        state.gap = GeometricGap(from.hitChance);
        state.missesAll = from.limit > 0
                              ? portableExp(static_cast<double>(from.limit) * state.gap.logOfMiss())
                              : 0.0;
        state.supportTable = from.supportTable;
        state.startsChains = from.startsChains();
        state.opensCycles = from.mode == MachineMode::normal;
        state.yuTime = from.yuTime;
        state.expired = from.expired;
        state.ballsPerSpin = from.ballsPerSpin;
        state.ticksPerSpin = ticksPerHour_ / from.spinsPerHour;
        state.spinsIn = FloorDivisor(state.ticksPerSpin);
        states_.push_back(state);
    }
    const auto rowsOf = [](const std::vector<HitOutcome>& hits) {
        std::vector<Row> rows;
        double upTo = 0;
        for (const HitOutcome& hit : hits) {
            upTo += hit.share;
            const double bound = std::ldexp(std::min(upTo, 1.0), 64);
            rows.push_back({bound >= 0x1.0p64 ? std::numeric_limits<std::uint64_t>::max()
                                              : static_cast<std::uint64_t>(bound),
                            hit.balls, hit.next});
        }
        rows.back().below = std::numeric_limits<std::uint64_t>::max();
        return rows;
    };
    normalRows_ = rowsOf(graph.normalHits);
    supportRows_ = rowsOf(graph.supportHits);
}

// Inversion of the geometric law: more than g spins to the hit when U <= (1 - p)^g. A stay
// whose draw says it runs out needs no logarithm.
std::int64_t TableKernel::spinsToHit(const State& state, PlayRandom& random) const {
    if (!state.hits)
        return never;
    const double unit = random.nextOpenUnit();
    if (unit <= state.missesAll)
        return never;
    const std::int64_t gap = state.gap.fastOrUnsettled(unit);
    return 1 + (gap >= 0 ? gap
                         : static_cast<std::int64_t>(portableLog(unit) *
                                                     state.gap.reciprocalLogOfMiss()));
}

const TableKernel::Row& TableKernel::drawRow(const std::vector<Row>& rows,
                                             PlayRandom& random) const {
    if (rows.size() == 1)
        return rows.front();
    const std::uint64_t bits = random.nextBits();
    std::size_t row = 0;
    while (bits >= rows[row].below)
        ++row;
    return rows[row];
}

TablePlayOutcome TableKernel::play(std::int64_t ticks, PlayRandom& random,
                                   MachineEvents& events) const {
    TablePlayOutcome outcome;
    const std::int64_t normalTicks = states_[normalState].ticksPerSpin;
    std::int64_t ticksLeft = ticks;
    bool inPlay = ticksLeft >= normalTicks;
    // Cycles run from a hit in `normal` to the next; what comes before the play's first such hit
    // is no whole cycle and stays out of them, and out of the chains' tallies.
    bool inCycles = false;
    bool inChain = false;
    bool chainCounted = false;
    std::int64_t chainLength = 0;
    double chainBalls = 0;
    int at = normalState;
    while (true) {
        const State& state = states_[static_cast<std::size_t>(at)];
        const std::int64_t toHit = spinsToHit(state, random);
        const bool hit = state.limit == 0 || toHit <= state.limit;
        const std::int64_t length = hit ? toHit : state.limit;
        if (inPlay) {
            const std::int64_t played = std::min(length, state.spinsIn.floorOf(ticksLeft));
            addSpins(outcome.play, state.mode, played, state.ballsPerSpin, state.ticksPerSpin);
            ticksLeft -= played * state.ticksPerSpin;
            inPlay = played == length;
        }
        if (inCycles)
            addSpins(outcome.wholeCycles, state.mode, length, state.ballsPerSpin,
                     state.ticksPerSpin);
        if (inChain)
            chainBalls -= state.ballsPerSpin * static_cast<double>(length);
        ++events.entries[static_cast<std::size_t>(at)];
        outcome.wholeCycles.yuTimeStays += inCycles && state.yuTime ? 1 : 0;

        int next = state.expired;
        if (hit) {
            if (state.opensCycles) {
                outcome.cycles += inCycles ? 1 : 0;
                if (!inPlay)
                    break;
                inCycles = true;
            }
            ++events.hits[static_cast<std::size_t>(at)];
            const Row& row = drawRow(state.supportTable ? supportRows_ : normalRows_, random);
            const bool first = !inChain;
            chainCounted = first ? inCycles : chainCounted;
            if (inPlay)
                addHit(outcome.play, state.mode, first, row.balls);
            if (inCycles)
                addHit(outcome.wholeCycles, state.mode, first, row.balls);
            inChain = true;
            ++chainLength;
            chainBalls += row.balls;
            next = row.next;
        }
        if (inChain && states_[static_cast<std::size_t>(next)].startsChains) {
            if (chainCounted) {
                events.chains.recordClosed(chainLength);
                events.chainBalls += chainBalls;
                events.chainBallSquares += chainBalls * chainBalls;
            }
            inChain = false;
            chainLength = 0;
            chainBalls = 0;
        }
        at = next;
    }
    return outcome;
}

} // namespace quilbo
