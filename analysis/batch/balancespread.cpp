#include "analysis/batch/balancespread.h"

#include <algorithm>
#include <thread>

namespace quilbo {

namespace {

// The percentiles of one column of balances, which it reorders.
std::array<std::int64_t, balancePercentiles.size()> percentilesOf(std::span<std::int64_t> column) {
    std::array<std::int64_t, balancePercentiles.size()> percentiles{};
    // Each rank is found among the values above the one before it.
    auto from = column.begin();
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i) {
        const auto at = column.begin() + static_cast<std::ptrdiff_t>(
                                             percentileIndex(column.size(), balancePercentiles[i]));
        std::nth_element(from, at, column.end());
        percentiles[i] = *at;
        from = at;
    }
    return percentiles;
}

} // namespace

BalanceSpread balanceSpread(std::span<const std::int64_t> balances,
                            std::span<const std::int64_t> checkpointSpins,
                            std::int64_t spinsPerHour, int threads) {
    BalanceSpread spread;
    const std::size_t checkpoints = checkpointSpins.size();
    if (checkpoints == 0 || balances.empty())
        return spread;
    const std::size_t plays = balances.size() / checkpoints;
    spread.plays = static_cast<std::int64_t>(plays);
    spread.points.resize(checkpoints);
    const std::size_t workers =
        std::clamp<std::size_t>(static_cast<std::size_t>(threads), 1, checkpoints);
    const std::size_t perWorker = (checkpoints + workers - 1) / workers;
    // Neighbouring checkpoints to each worker, gathered in one pass over the plays, so that
    // a play's balances are read from memory once.
    const auto work = [&](std::size_t worker) {
        const std::size_t first = worker * perWorker;
        const std::size_t last = std::min(checkpoints, first + perWorker);
        if (first >= last)
            return;
        const std::size_t width = last - first;
        std::vector<std::int64_t> columns(width * plays);
        for (std::size_t play = 0; play < plays; ++play)
            for (std::size_t k = 0; k < width; ++k)
                columns[k * plays + play] = balances[play * checkpoints + first + k];
        for (std::size_t k = 0; k < width; ++k) {
            SpreadPoint& point = spread.points[first + k];
            point.spins = checkpointSpins[first + k];
            point.hours = static_cast<double>(point.spins) / static_cast<double>(spinsPerHour);
            point.percentiles = percentilesOf(std::span(columns).subspan(k * plays, plays));
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t worker = 1; worker < workers; ++worker)
            helpers.emplace_back(work, worker);
        work(0);
    }
    return spread;
}

} // namespace quilbo
