#pragma once

#include <cstdint>
#include <vector>

#include "analysis/model/machinefault.h"
#include "analysis/model/statemachine.h"
#include "analysis/model/tablemachine.h"
#include "analysis/simulate/binomialcount.h"
#include "analysis/simulate/floordivisor.h"
#include "analysis/simulate/geometricgap.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/playtotals.h"
#include "analysis/simulate/staytable.h"

namespace quilbo {

// The mode a state's spins and hits are counted under in a play's totals: `normal` without
// the support; with it `jitan` at normal play's odds, else `kakuhen` if it never ends and
// `st` if it does.
MachineMode modeOf(const StateMachine& machine, int state);

// Plays a state machine from stay to stay. In a state every spin has the same chance of a hit
// or of each event, so how a stay ends, after how many spins and with which of them, comes
// from one draw of the state's table of stays, cut at the state's end or at the 遊タイム
// (which comes first where both fall on one spin): the law of a stay's first spins is that of
// a longer one's. A stay that outlasts its table's spins goes on with a fresh draw. A state
// whose stays a table cannot hold draws the spins to the next something from one geometric
// draw and which it is from a second. The 小当たり that keep to the stay are counted over it
// by one binomial draw, unless a loss limit needs them spin by spin.
//
// Entering a state starts a fresh stay, also when a hit leads back to the state it was made
// in (an ST renewed by its own hit). An event that leads to its own state, and a hit that
// leads to its own state when that state ends after hits, go on with the stay under way: the
// spins or hits it has left. A state ends after hits with the hit that uses up its count.
// A chain runs from a hit made outside one until the machine is without the support; only
// those begun in the play's whole cycles are tallied in `events`.
//
// A play lasts a number of ticks of its own spins and hits' rounds, or less by the shop's
// play end; its hours bound every play end. After it the machine plays on to the end of its
// cycle (the next hit in normal play) for the whole-cycle figures and `events` only, for at
// most the time of `overrunSpins` of its fastest spins, ten times the longest mean chain a
// machine may have: a chain still running then is counted unending, and the play's cycles are
// left out.
class StateKernel {
public:
    static constexpr auto overrunSpins =
        static_cast<std::int64_t>(10 * machineLimits::mostMeanChainSpins);

    StateKernel(const StateMachine& machine, const ShopTerms& shop);

    std::size_t stateCount() const { return states_.size(); }
    // Ticks of play in an hour: a spin and a hit's rounds take a whole number of them, a spin
    // to within a part in 10^8 of its time where the states' speeds share no finer clock.
    std::int64_t ticksPerHour() const { return ticksPerHour_; }

    // A play sat down at a machine that shows `startCounter` spins towards its 遊タイム since
    // the last hit.
    StatePlayOutcome play(std::int64_t ticks, PlayRandom& random, MachineEvents& events,
                          std::int64_t startCounter = 0) const;

    // The value in yen at the shop of net balls: balls won beyond the spins with the support
    // at the sell price, less the balls of the spins without it at the own-ball share's mix.
    double yenOf(const PlayTotals& totals) const;

private:
    // A stay's ending is told by a tag, all that the next stay waits on: its place among the
    // state's endings, whether it is a table's stay run out, the state next, and whether it is
    // a hit that renews its state.
    static constexpr std::uint32_t endingMask = 0x3F;
    static constexpr std::uint32_t runOutBit = 1U << 6;
    static constexpr int nextShift = 7;
    static constexpr std::uint32_t nextMask = 0x3F;
    static constexpr std::uint32_t renewsBit = 1U << 13;

    // Of a state, in its order: its end after spins, its hits and events, a table's stay run
    // out, and the 遊タイム. What a stay's end adds up is kept in a cache line.
    struct alignas(64) Ending {
        double balls = 0;
        std::int64_t ticks = 0;
        std::int64_t hit = 0; // 1 for a hit
        std::int64_t yuTime = 0;
        // The 遊タイム's count after it: kept where `countKept` has all bits set, else
        // `countSet`.
        std::int64_t countKept = -1;
        std::int64_t countSet = 0;
        std::uint64_t below = 0; // of the hits and events, drawn when the draw's bits lie below
        std::uint32_t tag = 0;
        bool comes = false;  // a hit or event: it comes on the stay's last spin
        bool goesOn = false; // the stay under way goes on
        bool nextSupport = false;
        bool endsCycle = false; // a hit in normal play
    };
    // An event that keeps to the stay: a 小当たり.
    struct SelfEvent {
        std::uint64_t below = 0; // of the kinds of such events
        double balls = 0;
    };
    // What every stay of a state reads, in a cache line; the rest is in `StateRest`.
    struct alignas(64) State {
        std::int64_t spinsAtMost = 0;
        // Masks of the spins that count towards the 遊タイム, without a branch: all bits of
        // `countedSpins` set where they count, `uncountedSpins` taking the count out of reach
        // where they do not.
        std::int64_t countedSpins = 0;
        std::int64_t uncountedSpins = 0;
        std::uint32_t endTag = 0;    // of a stay cut by the state's end
        std::uint32_t yuTimeTag = 0; // and by the 遊タイム
        std::uint32_t firstEnding = 0;
        std::uint32_t mode = 0;
        std::uint32_t firstCell = 0; // of its table in `cells_`
        std::uint32_t cellBits = 0;  // of the table's cells, 0 without one
        double ballsPerSpin = 0;
        std::int64_t ticksPerSpin = 1;
    };
    struct StateRest {
        std::int64_t hitsAtMost = 0;
        bool anything = false; // a spin here can hit or bring an event
        GeometricGap gap{0};
        std::size_t outcomeBounds = 0; // one fewer than its hits and events
        int selfCount = -1;            // of `selfCounts_`, where it has events that keep to it
        std::size_t firstSelf = 0;
        std::size_t selfBounds = 0;
        double yenPerSpin = 0;
        FloorDivisor spinsIn{1}; // of the play's ticks left
    };

    template <bool withYuTime, bool withExtras>
    StatePlayOutcome playWith(std::int64_t ticks, PlayRandom& random, MachineEvents& events,
                              std::int64_t startCounter) const;
    static std::size_t outcomeOf(const Ending* outcomes, std::size_t bounds, PlayRandom& random);
    double selfBallsOf(const StateRest& state, std::int64_t count, PlayRandom& random) const;
    std::int64_t spinsThatFit(const State& state, const StateRest& rest, std::int64_t length,
                              bool endless, std::int64_t ticksLeft, double yen) const;

    std::vector<State> states_;
    std::vector<StateRest> rests_;
    std::vector<Ending> endings_;
    std::vector<StayTable::Cell> cells_;
    std::vector<BinomialCount> selfCounts_;
    std::vector<SelfEvent> selfEvents_;
    std::int64_t ticksPerHour_ = 1;
    std::int64_t overrunTicks_ = 0;
    std::int64_t yuTimeAfter_ = 0; // `never` without a 遊タイム
    // Events, states that end after hits, or a play that can end early.
    bool extras_ = false;
    PlayEnd playEnd_ = PlayEnd::afterHours;
    double lossLimitYen_ = 0;
    double sellPrice_ = 0;
    double ballsPerNormalSpin_ = 0;
    double yenPerNormalBall_ = 0;
};

} // namespace quilbo
