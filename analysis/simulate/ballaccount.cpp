#include "analysis/simulate/ballaccount.h"

#include <algorithm>

#include "engine/spin.h"

namespace quilbo {

SpinCost::SpinCost(std::int64_t balls, std::int64_t ballsPerPurchase)
    : balls_(balls)
    , byCost_(balls > 0 ? balls : 1)
    , byCircle_(balls > 0 && ballsPerPurchase > 0 ? balls + ballsPerPurchase : 1) {}

std::int64_t BallAccount::investment() const {
    return -purchaseYen * purchases_;
}

void BallAccount::buy(std::int64_t times) {
    balls_ += times * ballsPerPurchase_;
    purchases_ += times;
}

std::int64_t BallAccount::buyUpToThreshold(std::int64_t spins) {
    if (balls_ >= purchaseThresholdBalls)
        return spins;
    if (ballsPerPurchase_ <= 0) {
        buy(spins); // a purchase that brings no ball leaves the play buying for good
        return 0;
    }
    const std::int64_t purchases =
        std::min(spins, byPurchase_.ceilOf(purchaseThresholdBalls - balls_));
    buy(purchases);
    return spins - purchases;
}

void BallAccount::playSpinsApart(std::int64_t spins, const SpinCost& spinCost) {
    if (spins <= 0)
        return;
    const std::int64_t cost = spinCost.balls();
    spins = buyUpToThreshold(spins);
    if (spins == 0)
        return;
    if (cost <= 0) {
        pay(spins, cost); // paying never takes the balls below the threshold again
        return;
    }
    if (ballsPerPurchase_ > 0) {
        turn(spins, spinCost); // bought up to the threshold, within the circle's reach
        return;
    }
    // A positive cost with purchases that bring nothing: pay down, then buy in vain.
    const std::int64_t paying =
        std::min(spins, spinCost.byCost_.floorOf(balls_ - purchaseThresholdBalls) + 1);
    pay(paying, cost);
    buy(spins - paying);
}

} // namespace quilbo
