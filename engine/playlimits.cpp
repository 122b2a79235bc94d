#include "engine/playlimits.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/play.h"
#include "engine/spin.h"

namespace quilbo {

MoneyRules moneyRulesFor(const SettingsRecord& settings) {
    return {normalBallsPerSpin(settings), settings.kakuhenBallsPerSpin,
            ballsPerPurchase(settings.buyPrice), settings.payoutBalls, settings.sellPrice};
}

// Balls rise only by a purchase (from below 50, so to below 50 plus a purchase), by a
// negative kakuhen cost and by a payout; they fall only by a cost taken at 50 balls or more
// and by a negative payout. Each spin brings at most one of each.
double ballsBound(const MoneyRules& rules, std::int64_t spins) {
    const double perSpin = std::fabs(static_cast<double>(rules.kakuhenCost)) +
                           std::fabs(static_cast<double>(rules.payout));
    const double largestCost = std::max(std::fabs(static_cast<double>(rules.normalCost)),
                                        std::fabs(static_cast<double>(rules.kakuhenCost)));
    return static_cast<double>(purchaseThresholdBalls) +
           static_cast<double>(rules.ballsPerPurchase) + largestCost +
           static_cast<double>(spins) * perSpin;
}

double balanceBound(const MoneyRules& rules, std::int64_t spins) {
    const double exchange =
        std::fabs(static_cast<double>(rules.sellPrice)) * ballsBound(rules, spins) + 1.0;
    return exchange + static_cast<double>(purchaseYen) * static_cast<double>(spins);
}

bool livePlayFits(const SettingsRecord& settings) {
    return balanceBound(moneyRulesFor(settings), longestLivePlaySpins) < maxLiveBalanceYen;
}

void fitLivePlay(SettingsRecord& settings) {
    if (livePlayFits(settings))
        return;
    for (const SettingId id : moneySettings) {
        const SettingDefinition& definition = settingDefinition(id);
        if (!withinDialogRange(settings, definition))
            setFirstRunDefault(settings, definition);
    }
    assert(livePlayFits(settings));
}

} // namespace quilbo
