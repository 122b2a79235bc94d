#include "analysis/machine.h"

#include "engine/play.h"

namespace quilbo {

Machine machineFor(const SettingsRecord& settings) {
    Machine machine;
    machine.normalOdds = settings.normalOdds;
    machine.kakuhenOdds = settings.kakuhenOdds;
    machine.normalDraw = drawOutcomes(settings.normalOdds);
    machine.kakuhenDraw = drawOutcomes(settings.kakuhenOdds);
    machine.normalCost = normalBallsPerSpin(settings);
    machine.kakuhenCost = settings.kakuhenBallsPerSpin;
    machine.ballsPerPurchase = ballsPerPurchase(settings.buyPrice);
    machine.payout = settings.payoutBalls;
    machine.sellPrice = settings.sellPrice;
    return machine;
}

} // namespace quilbo
