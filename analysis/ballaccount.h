#pragma once

#include <cstdint>

#include "analysis/floordivisor.h"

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

    // Plays `spins` spins at a cost made for this account's purchases.
    void playSpins(std::int64_t spins, const SpinCost& cost);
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
    void rotate(std::int64_t spins, const SpinCost& cost);

    std::int64_t ballsPerPurchase_;
    FloorDivisor byPurchase_;
    std::int64_t balls_ = 0;
    std::int64_t purchases_ = 0;
};

} // namespace quilbo
