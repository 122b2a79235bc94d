#pragma once

#include <algorithm>
#include <cstdint>

#include "analysis/simulate/floordivisor.h"
#include "engine/spin.h"

namespace quilbo {

// Balls a spin takes (a negative cost adds balls), with the divisors of the account's
// arithmetic, set up once for a play rather than at every stretch of spins.
class SpinCost {
public:
    SpinCost(std::int64_t balls, std::int64_t ballsPerPurchase);

    std::int64_t balls() const { return balls_; }

private:
    friend class BallAccount;

    std::int64_t balls_;
    FloorDivisor byCost_;   // for a positive cost
    FloorDivisor byCircle_; // the cost plus a purchase, when both are positive
};

// The balls on hand and the purchases of one play, moved on over many spins at once by the
// live rule: a spin with 50 balls or more pays its cost, any other spin buys 1000 yen of
// balls and pays nothing.
class BallAccount {
public:
    explicit BallAccount(std::int64_t ballsPerPurchase)
        : ballsPerPurchase_(ballsPerPurchase)
        , byPurchase_(ballsPerPurchase > 0 ? ballsPerPurchase : 1) {}

    // Plays `spins` spins at a cost made for this account's purchases; the common case, a
    // positive cost with purchases that bring balls, is worked out here in line.
    void playSpins(std::int64_t spins, const SpinCost& cost) {
        if (spins > 0 && cost.balls() > 0 && ballsPerPurchase_ > 0 &&
            balls_ >= purchaseThresholdBalls - cost.balls() - ballsPerPurchase_) [[likely]]
            turn(spins, cost);
        else
            playSpinsApart(spins, cost);
    }
    void add(std::int64_t balls) { balls_ += balls; }

    std::int64_t balls() const { return balls_; }
    std::int64_t purchases() const { return purchases_; }
    // In yen, as a negative number.
    std::int64_t investment() const;

private:
    void buy(std::int64_t times);
    void pay(std::int64_t times, std::int64_t cost) { balls_ -= times * cost; }
    // The spins left after buying up to the threshold, or none when buying cannot reach it.
    std::int64_t buyUpToThreshold(std::int64_t spins);
    void playSpinsApart(std::int64_t spins, const SpinCost& cost);

    // With a positive cost c and B balls per purchase, the balls settle into the window from
    // 50 - c to 49 + B, where one spin is a turn by -c on a circle of c + B balls: each time
    // it wraps round, the spin bought. Paying down from above the window wraps round no time,
    // and a start up to B below it wraps round once on the first spin, so from anywhere above
    // that one division counts the purchases of all the spins.
    void turn(std::int64_t spins, const SpinCost& cost) {
        const std::int64_t windowLow = purchaseThresholdBalls - cost.balls();
        const std::int64_t turned = balls_ - windowLow - spins * cost.balls();
        const std::int64_t purchases = std::max<std::int64_t>(0, -cost.byCircle_.floorOf(turned));
        purchases_ += purchases;
        balls_ = windowLow + turned + purchases * (cost.balls() + ballsPerPurchase_);
    }

    std::int64_t ballsPerPurchase_;
    FloorDivisor byPurchase_;
    std::int64_t balls_ = 0;
    std::int64_t purchases_ = 0;
};

} // namespace quilbo
