#include "analysis/simulate/playtotals.h"

#include <algorithm>
#include <numeric>

namespace quilbo {

std::int64_t PlayTotals::spins() const {
    return std::accumulate(spinsByMode.begin(), spinsByMode.end(), std::int64_t{0});
}

std::int64_t PlayTotals::hits() const {
    return std::accumulate(hitsByMode.begin(), hitsByMode.end(), std::int64_t{0});
}

MachineEvents& MachineEvents::operator+=(const MachineEvents& other) {
    chains += other.chains;
    chainBalls += other.chainBalls;
    chainBallSquares += other.chainBallSquares;
    entries.resize(std::max(entries.size(), other.entries.size()), 0);
    hits.resize(entries.size(), 0);
    for (std::size_t i = 0; i < other.entries.size(); ++i) {
        entries[i] += other.entries[i];
        hits[i] += other.hits[i];
    }
    return *this;
}

} // namespace quilbo
