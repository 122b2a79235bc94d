#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quilbo {

// How a state ends besides a hit that leads elsewhere: never, after a number of its own
// spins (an ST, a 時短), or after a number of its own hits (a 時短 of a few hits).
enum class StateEnd { never, afterSpins, afterHits };

// One kind of hit of a state: its share of the state's hits, the net balls it pays (0 for a
// 突確), the state it leads to, and the seconds its rounds take, in which no spin is played.
struct StateHit {
    double share = 0;
    double balls = 0;
    int next = 0;
    double seconds = 0;
};

// A chance per spin, apart from the hit, of paying balls and moving on: a 小当たり pays and
// leads to its own state, a 転落 leads to normal play, a c時短 to a 時短. None is a hit: the
// 遊タイム's count goes on through them.
struct SpinEvent {
    double chance = 0;
    double balls = 0;
    int next = 0;
};

// A state of a machine: the odds 1/odds of a hit on each of its spins, whether the electric
// support is on, and how it ends. Without the support a spin costs what the shop's spins per
// 1000 yen make it cost; with it, `ballsPerSpin` (negative when the support adds balls).
struct MachineState {
    std::string name; // shown to the player: 通常, 確変, ST, 時短, 遊タイム, 残保留...
    std::string englishName; // for the English report
    double odds = 0;
    bool support = false;
    double ballsPerSpin = 0;
    std::int64_t spinsPerHour = 0; // 0: the machine's own for its support
    StateEnd end = StateEnd::never;
    std::int64_t endsAfter = 0; // spins or hits, by `end`
    int endsIn = 0;             // the state entered when it ends
    std::vector<StateHit> hits;
    std::vector<SpinEvent> events;

    double hitChance() const { return 1.0 / odds; }
};

// After `after` spins at the machine's normal odds (those of state 0) since the last hit, the
// machine enters `state`. Once per hit: the count starts again only at a hit. Spins with the
// support on count unless `countsSupportSpins` is false; spins at other odds never count.
struct YuTimeRule {
    std::int64_t after = 0;
    int state = 0;
    bool countsSupportSpins = true;
};

// A machine as the hall runs it: a set of states, state 0 being normal play, where every play
// starts. A chain is the run of hits from a hit made since the machine was last without the
// support until it is without the support again.
struct StateMachine {
    std::string name;
    std::string englishName;
    std::vector<MachineState> states;
    std::optional<YuTimeRule> yuTime;
    std::int64_t normalSpinsPerHour = 0;  // spins an hour without the support
    std::int64_t supportSpinsPerHour = 0; // and with it

    // Whether a spin of `state` counts towards the 遊タイム, as `YuTimeRule` says.
    bool countsTowardsYuTime(const MachineState& state) const {
        return yuTime && state.odds == states.front().odds &&
               (!state.support || yuTime->countsSupportSpins);
    }
};

// How a play at the shop ends: when its hours are up, at the first moment the machine is back
// without the support after a chain (即ヤメ), or once the loss reaches a limit.
enum class PlayEnd { afterHours, afterFirstChain, atLossLimit };

// The shop a machine is played at. The exchange is kept as yen a ball; balls per 100 yen is
// 100 / sellPrice (25 balls is 等価 at 4 yen a ball).
struct ShopTerms {
    double buyPrice = 4;         // yen a ball when buying
    double sellPrice = 4;        // yen a ball when exchanging
    double spinsPer1000Yen = 18; // spins bought for 1000 yen without the support
    double ownBallShare = 0;     // of the spins without the support, the part on one's own balls
    PlayEnd playEnd = PlayEnd::afterHours;
    double lossLimitYen = 0; // with `atLossLimit`
    // The balls 1000 yen buys where a machine sells only whole balls (the options' machine);
    // 0 for 1000 / buyPrice.
    double wholeBallsPer1000Yen = 0;

    double ballsPer1000Yen() const {
        return wholeBallsPer1000Yen > 0 ? wholeBallsPer1000Yen : 1000.0 / buyPrice;
    }
    double ballsPerNormalSpin() const { return ballsPer1000Yen() / spinsPer1000Yen; }
};

} // namespace quilbo
