#include "analysis/tablerun.h"

#include "analysis/kernelrun.h"
#include "analysis/tablekernel.h"

namespace quilbo {

double yenOf(const TableMachine& machine, const PlayTotals& totals) {
    const auto normalSpins = static_cast<double>(totals.normalSpins());
    const double gain = totals.balls + machine.normalBallsPerSpin * normalSpins;
    return machine.shop.sellPrice * gain -
           normalSpins * machine.normalBallsPerSpin *
               machine.yenPerNormalBall(machine.shop.sellPrice, machine.shop.ownBallShare);
}

RunOfPlays runTablePlays(const TableRunRequest& request) {
    const TableMachine& machine = request.machine;
    return runKernelPlays(
        TableKernel(machine),
        [&machine](const PlayTotals& totals) { return yenOf(machine, totals); },
        {request.plays, request.hours, request.seed, request.threads, request.control});
}

} // namespace quilbo
