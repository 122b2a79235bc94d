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
// or of each event, so the spins to the next of them come from one geometric draw, cut at the
// state's end or at the 遊タイム (which comes first where both fall on one spin), and which of
// them it is from a second draw; the 小当たり that keep to the stay are counted over it by one
// binomial draw, unless a loss limit needs them spin by spin.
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
// cycle (the next hit in normal play) for the whole-cycle figures and `events` only, by at
// most `overrunSpins`, ten times the longest mean chain a machine may have: a chain still
// running then is counted unending, and the play's cycles are left out.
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
    // What a spin brings that is not a plain miss: a kind of hit or an event.
    struct Outcome {
        std::uint64_t below = 0; // drawn when the draw's bits lie below this
        double balls = 0;
        int next = 0;
        bool nextSupport = false;
        bool hit = false;
        bool goesOn = false; // the stay under way goes on
        std::int64_t ticks = 0;
    };
    // An event that keeps to the stay: a 小当たり.
    struct SelfEvent {
        std::uint64_t below = 0; // of the kinds of such events
        double balls = 0;
    };
    struct State {
        int mode = 0;
        bool support = false;
        // Masks of the spins that count towards the 遊タイム, without a branch: all bits of
        // `countedSpins` set where they count, `uncountedSpins` taking the count out of reach
        // where they do not.
        std::int64_t countedSpins = 0;
        std::int64_t uncountedSpins = 0;
        bool endsAfterHits = false;
        std::int64_t spinsAtMost = 0;
        std::int64_t hitsAtMost = 0;
        int endsIn = 0;
        bool endsInSupport = false;
        bool anything = false; // a spin here can hit or bring an event
        GeometricGap gap{0};
        // Of `tables_`, for the stays cut after `tableSpins`: those begun afresh where the
        // state ends after spins, or after a hit where only the 遊タイム cuts them.
        int table = -1;
        std::int64_t tableSpins = -1; // no stay's cut without a table
        // Each outcome is a hit that starts the state afresh, with the same cut: an ST or 確変
        // its own hits renew.
        bool renews = false;

        std::size_t firstOutcome = 0;
        std::size_t outcomeBounds = 0; // one fewer than its outcomes
        int selfCount = -1;            // of `selfCounts_`, where it has events that keep to it
        std::size_t firstSelf = 0;
        std::size_t selfBounds = 0;
        double ballsPerSpin = 0;
        double yenPerSpin = 0;
        std::int64_t ticksPerSpin = 1;
        FloorDivisor spinsIn{1}; // of the play's ticks left
    };

    template <bool withYuTime, bool withExtras>
    StatePlayOutcome playWith(std::int64_t ticks, PlayRandom& random, MachineEvents& events,
                              std::int64_t startCounter) const;
    static const Outcome& drawOutcome(const Outcome* outcomes, std::size_t bounds,
                                      PlayRandom& random);
    double selfBallsOf(const State& state, std::int64_t count, PlayRandom& random) const;
    std::int64_t spinsThatFit(const State& state, std::int64_t length, bool endless,
                              std::int64_t ticksLeft, double yen) const;

    std::vector<State> states_;
    std::vector<Outcome> outcomes_;
    std::vector<BinomialCount> selfCounts_;
    std::vector<SelfEvent> selfEvents_;
    std::vector<StayTable> tables_;
    std::int64_t ticksPerHour_ = 1;
    std::int64_t yuTimeAfter_ = 0; // `never` without a 遊タイム
    int yuTimeState_ = 0;
    bool yuTimeSupport_ = false;
    // Events, states that end after hits, hits that take time, or a play that can end early.
    bool extras_ = false;
    PlayEnd playEnd_ = PlayEnd::afterHours;
    double lossLimitYen_ = 0;
    double sellPrice_ = 0;
    double ballsPerNormalSpin_ = 0;
    double yenPerNormalBall_ = 0;
};

} // namespace quilbo
