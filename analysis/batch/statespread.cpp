#include "analysis/batch/statespread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "analysis/simulate/checkpoints.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/statekernel.h"

namespace quilbo {

BalanceSpread stateBalanceSpread(const StateRunRequest& request) {
    const StateKernel kernel(request.machine, request.shop);
    const auto ticks = static_cast<std::int64_t>(
        std::floor(request.hours * static_cast<double>(kernel.ticksPerHour())));
    const std::int64_t plays = std::clamp<std::int64_t>(request.plays, 0, balanceSpreadPlays);
    if (ticks <= 0 || plays == 0)
        return {};
    const RunControl* const control = request.control;
    // Checkpoints in the kernel's ticks, which make whole hours as spins make them for the
    // options' machine.
    const std::vector<std::int64_t> checkpoints = checkpointSpins(ticks, kernel.ticksPerHour());
    std::vector<std::int64_t> balances(static_cast<std::size_t>(plays) * checkpoints.size());
    std::atomic<std::int64_t> nextPlay = 0;
    const auto work = [&] {
        MachineEvents events(kernel.stateCount());
        for (std::int64_t play = nextPlay++; play < plays; play = nextPlay++) {
            if (control && control->stop.load(std::memory_order_relaxed))
                return;
            for (std::size_t k = 0; k < checkpoints.size(); ++k) {
                PlayRandom random(request.seed, static_cast<std::uint64_t>(play));
                const StatePlayOutcome outcome = kernel.play(checkpoints[k], random, events);
                balances[static_cast<std::size_t>(play) * checkpoints.size() + k] =
                    std::llround(kernel.yenOf(outcome.play));
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int i = 0; i < std::max(request.threads, 1); ++i)
            workers.emplace_back(work);
    }
    // A stopped run keeps no spread: its plays would not be the first ones alone.
    if (control && control->stop.load())
        return {};
    BalanceSpread spread =
        balanceSpread(balances, checkpoints, kernel.ticksPerHour(), request.threads);
    for (SpreadPoint& point : spread.points)
        point.spins = 0;
    return spread;
}

} // namespace quilbo
