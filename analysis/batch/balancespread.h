#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/batch/simulatedfigures.h"

namespace quilbo {

// The balances of many plays after the same number of spins.
struct SpreadPoint {
    std::int64_t spins = 0;
    double hours = 0;
    std::array<std::int64_t, balancePercentiles.size()> percentiles{}; // by nearest rank
};

struct BalanceSpread {
    std::int64_t plays = 0; // the plays that noted their checkpoints
    std::vector<SpreadPoint> points;
};

// `balances` holds one balance per checkpoint, play after play. The checkpoints are shared
// out over up to `threads` threads, the caller's among them.
BalanceSpread balanceSpread(std::span<const std::int64_t> balances,
                            std::span<const std::int64_t> checkpointSpins,
                            std::int64_t spinsPerHour, int threads = 1);

} // namespace quilbo
