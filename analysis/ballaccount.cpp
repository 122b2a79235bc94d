#include "analysis/ballaccount.h"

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

void BallAccount::playSpins(std::int64_t spins, const SpinCost& spinCost) {
    if (spins <= 0)
        return;
    const std::int64_t cost = spinCost.balls();
    if (cost > 0 && ballsPerPurchase_ > 0) {
        rotate(spins, spinCost);
        return;
    }
    spins = buyUpToThreshold(spins);
    if (spins == 0)
        return;
    if (cost <= 0) {
        pay(spins, cost); // paying never takes the balls below the threshold again
        return;
    }
    // A positive cost with purchases that bring nothing: pay down, then buy in vain.
    const std::int64_t paying =
        std::min(spins, spinCost.byCost_.floorOf(balls_ - purchaseThresholdBalls) + 1);
    pay(paying, cost);
    buy(spins - paying);
}

// With a positive cost c and B balls per purchase, the balls settle into the window from
// 50 - c to 49 + B, where one spin is a turn by -c on a circle of c + B balls: each time
// it wraps round, the spin bought.
void BallAccount::rotate(std::int64_t spins, const SpinCost& spinCost) {
    const std::int64_t cost = spinCost.balls();
    const std::int64_t windowLow = purchaseThresholdBalls - cost;
    const std::int64_t circle = cost + ballsPerPurchase_;
    std::int64_t offset = balls_ - windowLow;
    if (offset >= circle) {
        const std::int64_t paying = std::min(spins, spinCost.byCost_.floorOf(offset - circle) + 1);
        pay(paying, cost);
        spins -= paying;
        offset -= paying * cost;
    } else if (offset < 0) {
        const std::int64_t buying = std::min(spins, byPurchase_.ceilOf(-offset));
        buy(buying);
        spins -= buying;
        offset += buying * ballsPerPurchase_;
    }
    if (spins == 0)
        return;
    const std::int64_t turned = offset - spins * cost;
    const std::int64_t purchases = -spinCost.byCircle_.floorOf(turned);
    purchases_ += purchases;
    balls_ = windowLow + turned + purchases * circle;
}

} // namespace quilbo
