#include "analysis/runlimits.h"

#include <algorithm>
#include <cmath>

#include "engine/spin.h"

namespace quilbo {

// Balls rise only by a purchase (from below 50, so to below 50 plus a purchase), by a
// negative kakuhen cost and by a payout; they fall only by a cost taken at 50 balls or more
// and by a negative payout. Each spin brings at most one of each.
double ballsBound(const Machine& machine, std::int64_t spins) {
    const double perSpin = std::fabs(static_cast<double>(machine.kakuhenCost)) +
                           std::fabs(static_cast<double>(machine.payout));
    const double largestCost = std::max(std::fabs(static_cast<double>(machine.normalCost)),
                                        std::fabs(static_cast<double>(machine.kakuhenCost)));
    return static_cast<double>(purchaseThresholdBalls) +
           static_cast<double>(machine.ballsPerPurchase) + largestCost +
           static_cast<double>(spins) * perSpin;
}

double balanceBound(const Machine& machine, std::int64_t spins) {
    const double exchange =
        std::fabs(static_cast<double>(machine.sellPrice)) * ballsBound(machine, spins) + 1.0;
    return exchange + static_cast<double>(purchaseYen) * static_cast<double>(spins);
}

bool balanceFits(const Machine& machine, std::int64_t spins) {
    return balanceBound(machine, spins) < maxBalanceYen;
}

} // namespace quilbo
