#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/model/statemachine.h"
#include "engine/hitdraw.h"

namespace quilbo {

// What one spin of a live play brought.
struct LiveSpin {
    enum class Kind { miss, hit, event };
    Kind kind = Kind::miss;
    int row = -1;                // of the state's hits or of its events, by `kind`
    double payout = 0;           // the balls the hit or the event paid
    double balls = 0;            // the spin's net balls: its payout less what the spin took
    double seconds = 0;          // that the hit's rounds take
    int from = 0;                // the state the spin was played in
    int to = 0;                  // and the state the machine is in after it
    bool entered = false;        // a stay began after the spin, also one of the same state
    bool yuTime = false;         // the spin brought the 遊タイム
    std::int64_t chainEnded = 0; // the hits of a chain that ended with the spin, else 0
};

// A state machine played spin by spin, as the main window plays it live: each spin is one
// draw from the random source (and one more for the kind of a hit where a state has several),
// re-seeded before it as the live draw is, so that chances are told apart to the source's
// 2^-24. Its stays follow the state kernel's rules.
class LivePlay {
public:
    // Sat down at a machine that shows `startCounter` spins towards its 遊タイム since the
    // last hit.
    LivePlay(const StateMachine& machine, const ShopTerms& shop, std::int64_t startCounter = 0);

    LiveSpin spin(RandomSource& random);

    int state() const { return at_; }
    // Left of the stay under way in a state that ends after spins, or after hits.
    std::optional<std::int64_t> spinsLeft() const;
    std::optional<std::int64_t> hitsLeft() const;
    // Spins at normal odds until the 遊タイム, while it is still to come since the last hit.
    std::optional<std::int64_t> spinsToYuTime() const;
    // Hits of the chain under way; 0 outside one.
    std::int64_t chainLength() const { return chainLength_; }

    double balls() const { return balls_; } // net, since the play began
    std::int64_t spins() const { return spins_; }
    std::int64_t hits() const { return hits_; }

private:
    bool countsTowardsYuTime(int state) const;
    void enter(int state, LiveSpin& spin);
    void settle(LiveSpin& spin);

    StateMachine machine_;
    double ballsPerNormalSpin_ = 0;
    int at_ = 0;
    std::int64_t spinsLeft_ = 0;
    std::int64_t hitsLeft_ = 0;
    std::optional<std::int64_t> toYuTime_;
    std::int64_t chainLength_ = 0;
    double balls_ = 0;
    std::int64_t spins_ = 0;
    std::int64_t hits_ = 0;
};

} // namespace quilbo
