#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "analysis/batch/balancespread.h"
#include "analysis/kernel/checkpoints.h"
#include "analysis/kernel/playrandom.h"
#include "analysis/tablerun.h"

namespace quilbo {

// At most this many plays of a run give its balance over the hours: each checkpoint replays
// the play to it, and the spread's percentiles are settled long before.
inline constexpr std::int64_t balanceSpreadPlays = 1'000;

// The balances in yen of a run's first plays, up to balanceSpreadPlays, at every whole hour and
// at the end, each play's as the run plays it: a play cut at an hour draws what the whole play
// draws first, so it is played again from its own stream up to each checkpoint. The points
// give hours alone, for a machine's spins an hour change with its states. `yenOf` turns a
// play's totals into yen at the machine's shop.
template <typename Kernel, typename YenOf>
BalanceSpread kernelBalanceSpread(const Kernel& kernel, YenOf yenOf, std::int64_t plays,
                                  double hours, std::uint64_t seed, int threads,
                                  const RunControl* control) {
    const auto ticks =
        static_cast<std::int64_t>(std::floor(hours * static_cast<double>(kernel.ticksPerHour())));
    plays = std::clamp<std::int64_t>(plays, 0, balanceSpreadPlays);
    if (ticks <= 0 || plays == 0)
        return {};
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
                PlayRandom random(seed, static_cast<std::uint64_t>(play));
                const StatePlayOutcome outcome = kernel.play(checkpoints[k], random, events);
                balances[static_cast<std::size_t>(play) * checkpoints.size() + k] =
                    std::llround(yenOf(outcome.play));
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int i = 0; i < std::max(threads, 1); ++i)
            workers.emplace_back(work);
    }
    // A stopped run keeps no spread: its plays would not be the first ones alone.
    if (control && control->stop.load())
        return {};
    BalanceSpread spread = balanceSpread(balances, checkpoints, kernel.ticksPerHour(), threads);
    for (SpreadPoint& point : spread.points)
        point.spins = 0;
    return spread;
}

} // namespace quilbo
