#include "analysis/tablekernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/kernel/widecount.h"
#include "analysis/model/portablemath.h"

namespace quilbo {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

// The counts of `to` beyond those of `from`, balls aside.
PlayTotals countsSince(const PlayTotals& from, const PlayTotals& to) {
    PlayTotals since;
    for (std::size_t mode = 0; mode < since.spinsByMode.size(); ++mode) {
        since.spinsByMode[mode] = to.spinsByMode[mode] - from.spinsByMode[mode];
        since.hitsByMode[mode] = to.hitsByMode[mode] - from.hitsByMode[mode];
    }
    since.firstHits = to.firstHits - from.firstHits;
    since.yuTimeStays = to.yuTimeStays - from.yuTimeStays;
    since.ticks = to.ticks - from.ticks;
    return since;
}

} // namespace

TableKernel::TableKernel(const TableMachine& machine) {
    const StateGraph graph = stateGraph(machine);
    // A spin in `normal` takes as many ticks as the support plays in an hour and the other way
    // round, so that every length of play is a whole number of ticks.
    ticksPerHour_ = machine.normalSpinsPerHour * machine.supportSpinsPerHour;
    for (const ModeStay& from : graph.states) {
        State state;
        state.mode = static_cast<int>(from.mode);
        state.limit = from.limit;
        state.spinsAtMost = from.limit > 0 ? from.limit : never;
        state.hits = from.hitChance > 0;
        state.gap = GeometricGap(from.hitChance);
        state.missesAll = from.limit > 0
                              ? portableExp(static_cast<double>(from.limit) * state.gap.logOfMiss())
                              : 0.0;
        state.supportTable = from.supportTable;
        state.rowBounds = graph.hitsOf(from).size() - 1;
        state.opensCycles = from.mode == MachineMode::normal;
        state.yuTime = from.yuTime;
        state.expired = from.expired;
        state.expiredStartsChains =
            graph.states[static_cast<std::size_t>(from.expired)].startsChains();
        state.ballsPerSpin = from.ballsPerSpin;
        state.ticksPerSpin = ticksPerHour_ / from.spinsPerHour;
        state.spinsIn = FloorDivisor(state.ticksPerSpin);
        states_.push_back(state);
    }
    const auto rowsOf = [&graph](const std::vector<HitOutcome>& hits) {
        std::vector<Row> rows;
        double upTo = 0;
        for (const HitOutcome& hit : hits) {
            upTo += hit.share;
            const double bound = std::ldexp(std::min(upTo, 1.0), 64);
            rows.push_back({bound >= 0x1.0p64 ? std::numeric_limits<std::uint64_t>::max()
                                              : static_cast<std::uint64_t>(bound),
                            hit.balls, hit.next,
                            graph.states[static_cast<std::size_t>(hit.next)].startsChains()});
        }
        rows.back().below = std::numeric_limits<std::uint64_t>::max();
        return rows;
    };
    normalRows_ = rowsOf(graph.normalHits);
    supportRows_ = rowsOf(graph.supportHits);
}

// Inversion of the geometric law: more than g spins to the hit when U <= (1 - p)^g. The gap is
// worked out whether or not the stay runs out, and the two chosen between without a branch: a
// branch the draw decides is mistaken as often as not.
TableKernel::Stay TableKernel::drawStay(const State& state, PlayRandom& random) const {
    if (!state.hits)
        return {state.limit > 0 ? state.limit : never, state.limit == 0};
    const double unit = random.nextOpenUnit();
    std::int64_t gap = state.gap.fastOrUnsettled(unit);
    if (gap < 0) [[unlikely]]
        gap = static_cast<std::int64_t>(portableLog(unit) * state.gap.reciprocalLogOfMiss());
    const bool hit = unit > state.missesAll && gap < state.spinsAtMost;
    return {hit ? gap + 1 : state.limit, hit};
}

// The rows' bounds rise, the last's above every draw: the row is the number of bounds at or
// below the draw, counted without a branch.
const TableKernel::Row& TableKernel::drawRow(const Row* rows, std::size_t bounds,
                                             PlayRandom& random) {
    if (bounds == 0)
        return rows[0];
    const std::uint64_t bits = random.nextBits();
    std::size_t row = 0;
    for (std::size_t below = 0; below < bounds; ++below)
        row += bits >= rows[below].below ? 1 : 0;
    return rows[row];
}

// The counts of every stay and hit are kept once, and those of the play and of its cycles
// taken from them where the play ends and where its first cycle starts; the balls, reals, are
// summed apart for each, so that they add up in the same order as stay by stay. The totals live
// in locals and the tables behind plain pointers while the play runs, so that the counts of
// `events` cannot be taken to change them.
StatePlayOutcome TableKernel::play(std::int64_t ticks, PlayRandom& random,
                                   MachineEvents& events) const {
    const State* const states = states_.data();
    const Row* const tables[] = {normalRows_.data(), supportRows_.data()};
    std::int64_t* const entries = events.entries.data();
    std::int64_t* const hits = events.hits.data();
    // The generator's state in registers, not behind the caller's reference.
    PlayRandom draws = random;
    PlayTotals counted;
    PlayTotals played;
    PlayTotals cyclesStart;
    double playedBalls = 0;
    double cycledBalls = 0;
    std::int64_t cycles = 0;
    std::int64_t ticksLeft = ticks;
    bool inPlay = ticksLeft >= states[normalState].ticksPerSpin;
    // Cycles run from a hit in `normal` to the next; what comes before the play's first such hit
    // is no whole cycle and stays out of them, and out of the chains' tallies.
    bool inCycles = false;
    bool inChain = false;
    bool chainCounted = false;
    std::int64_t chainLength = 0;
    double chainBalls = 0;
    int at = normalState;
    while (true) {
        const State& state = states[at];
        const auto mode = static_cast<std::size_t>(state.mode);
        const auto [length, hit] = drawStay(state, draws);
        // Worked out once for the play, its cycles and its chain. A stay that never ends, of a
        // mode that never hits, ends the play and is counted nowhere else: its ticks may wrap.
        const double stayBalls = state.ballsPerSpin * static_cast<double>(length);
        std::int64_t stayTicks = 0;
        const bool endless = __builtin_mul_overflow(length, state.ticksPerSpin, &stayTicks);
        if (inPlay) {
            if (!endless && stayTicks <= ticksLeft) {
                playedBalls -= stayBalls;
                ticksLeft -= stayTicks;
            } else {
                // Only the stay the play ends in needs the division.
                const std::int64_t spins = state.spinsIn.floorOf(ticksLeft);
                played = counted;
                played.spinsByMode[mode] += spins;
                played.ticks += spins * state.ticksPerSpin;
                played.balls = playedBalls - state.ballsPerSpin * static_cast<double>(spins);
                inPlay = false;
            }
        }
        counted.spinsByMode[mode] += length;
        counted.ticks += stayTicks;
        counted.yuTimeStays += state.yuTime ? 1 : 0;
        if (inCycles)
            cycledBalls -= stayBalls;
        if (inChain)
            chainBalls -= stayBalls;
        ++entries[at];

        int next = state.expired;
        bool nextStartsChains = state.expiredStartsChains;
        if (hit) {
            if (state.opensCycles) {
                cycles += inCycles ? 1 : 0;
                if (!inPlay)
                    break;
                if (!inCycles)
                    cyclesStart = counted;
                inCycles = true;
            }
            ++hits[at];
            const Row& row = drawRow(tables[state.supportTable ? 1 : 0], state.rowBounds, draws);
            const bool first = !inChain;
            chainCounted = first ? inCycles : chainCounted;
            ++counted.hitsByMode[mode];
            counted.firstHits += first ? 1 : 0;
            if (inPlay)
                playedBalls += row.balls;
            if (inCycles)
                cycledBalls += row.balls;
            inChain = true;
            ++chainLength;
            chainBalls += row.balls;
            next = row.next;
            nextStartsChains = row.nextStartsChains;
        }
        if (inChain && nextStartsChains) {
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
    random = draws;
    PlayTotals cycled;
    if (inCycles) {
        cycled = countsSince(cyclesStart, counted);
        cycled.balls = cycledBalls;
    }
    return {played, cycled, cycles};
}

} // namespace quilbo
