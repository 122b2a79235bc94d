#include "balancespread.h"

#include <algorithm>

namespace quilbo {

BalanceSpread balanceSpread(std::span<const std::int64_t> balances,
                            std::span<const std::int64_t> checkpointSpins,
                            std::int64_t spinsPerHour) {
    BalanceSpread spread;
    const std::size_t checkpoints = checkpointSpins.size();
    if (checkpoints == 0 || balances.empty())
        return spread;
    const std::size_t plays = balances.size() / checkpoints;
    spread.plays = static_cast<std::int64_t>(plays);
    std::vector<std::int64_t> column(plays);
    for (std::size_t k = 0; k < checkpoints; ++k) {
        for (std::size_t play = 0; play < plays; ++play)
            column[play] = balances[play * checkpoints + k];
        SpreadPoint point;
        point.spins = checkpointSpins[k];
        point.hours = static_cast<double>(point.spins) / static_cast<double>(spinsPerHour);
        // Each rank is found among the values above the one before it.
        auto from = column.begin();
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i) {
            const auto at = column.begin() + static_cast<std::ptrdiff_t>(
                                                 percentileIndex(plays, balancePercentiles[i]));
            std::nth_element(from, at, column.end());
            point.percentiles[i] = *at;
            from = at;
        }
        spread.points.push_back(point);
    }
    return spread;
}

} // namespace quilbo
