#include "analysis/simulate/checkpoints.h"

#include <cassert>

namespace quilbo {

std::vector<std::int64_t> checkpointSpins(std::int64_t spinsPerPlay, std::int64_t spinsPerHour) {
    assert(spinsPerHour > 0);
    std::vector<std::int64_t> spins;
    if (spinsPerPlay <= 0)
        return spins;
    const std::int64_t wholeHours = spinsPerPlay / spinsPerHour;
    const bool endsOnTheHour = wholeHours * spinsPerHour == spinsPerPlay;
    if (wholeHours + (endsOnTheHour ? 0 : 1) <= maxCheckpoints) {
        for (std::int64_t hour = 1; hour <= wholeHours; ++hour)
            spins.push_back(hour * spinsPerHour);
        if (!endsOnTheHour)
            spins.push_back(spinsPerPlay);
        return spins;
    }
    // The play has more than maxCheckpoints spins here, so no two points coincide.
    for (std::int64_t point = 1; point <= maxCheckpoints; ++point)
        spins.push_back(spinsPerPlay * point / maxCheckpoints);
    return spins;
}

} // namespace quilbo
