#include "analysis/ballaccount.h"

#include <algorithm>

#include "engine/spin.h"

namespace quilbo {

namespace {

// Division rounded towards minus infinity, for a positive divisor.
std::int64_t floorDiv(std::int64_t numerator, std::int64_t divisor) {
    const std::int64_t quotient = numerator / divisor;
    return quotient - (numerator % divisor < 0 ? 1 : 0);
}

std::int64_t ceilDiv(std::int64_t numerator, std::int64_t divisor) {
    return -floorDiv(-numerator, divisor);
}

} // namespace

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
        std::min(spins, ceilDiv(purchaseThresholdBalls - balls_, ballsPerPurchase_));
    buy(purchases);
    return spins - purchases;
}

void BallAccount::playSpins(std::int64_t spins, std::int64_t cost) {
    if (spins <= 0)
        return;
    if (cost > 0 && ballsPerPurchase_ > 0) {
        rotate(spins, cost);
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
    const std::int64_t paying = std::min(spins, (balls_ - purchaseThresholdBalls) / cost + 1);
    pay(paying, cost);
    buy(spins - paying);
}

// With a positive cost c and B balls per purchase, the balls settle into the window from
// 50 - c to 49 + B, where one spin is a turn by -c on a circle of c + B balls: each time
// it wraps round, the spin bought.
void BallAccount::rotate(std::int64_t spins, std::int64_t cost) {
    const std::int64_t windowLow = purchaseThresholdBalls - cost;
    const std::int64_t circle = cost + ballsPerPurchase_;
    std::int64_t offset = balls_ - windowLow;
    if (offset >= circle) {
        const std::int64_t paying = std::min(spins, (offset - circle) / cost + 1);
        pay(paying, cost);
        spins -= paying;
        offset -= paying * cost;
    } else if (offset < 0) {
        const std::int64_t buying = std::min(spins, ceilDiv(-offset, ballsPerPurchase_));
        buy(buying);
        spins -= buying;
        offset += buying * ballsPerPurchase_;
    }
    if (spins == 0)
        return;
    const std::int64_t turned = offset - spins * cost;
    const std::int64_t purchases = -floorDiv(turned, circle);
    purchases_ += purchases;
    balls_ = windowLow + turned + purchases * circle;
}

} // namespace quilbo
