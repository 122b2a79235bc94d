#include "analysis/simulate/binomialcount.h"

#include <algorithm>
#include <cmath>

#include "analysis/portablemath.h"

namespace quilbo {

namespace {

constexpr std::int64_t longestRun = 1024;
// The chance of none in a run is at least e^-600, far above the smallest double.
constexpr double leastLogOfNone = -600;

} // namespace

// The chance at the most likely count of each run's length is built up from that of none, the
// way a draw would climb to it.
BinomialCount::BinomialCount(double chance)
    : chance_(chance) {
    if (chance_ <= 0 || chance_ >= 1)
        return;
    const double oddsFor = chance_ / (1 - chance_);
    const double logOfMiss = portableLog1p(-chance_);
    const auto run = std::clamp<std::int64_t>(static_cast<std::int64_t>(leastLogOfNone / logOfMiss),
                                              1, longestRun);
    const auto size = static_cast<std::size_t>(run) + 1;
    modeOf_.resize(size);
    oddsOver_.resize(size);
    oddsUnder_.resize(size);
    for (std::size_t k = 0; k < size; ++k) {
        oddsOver_[k] = oddsFor / static_cast<double>(k + 1);
        oddsUnder_[k] = k == 0 ? 0.0 : 1.0 / (oddsFor * static_cast<double>(k));
    }
    for (std::int64_t spins = 0; spins <= run; ++spins) {
        const auto mode = static_cast<std::int64_t>(static_cast<double>(spins + 1) * chance_);
        double probability = portableExp(static_cast<double>(spins) * logOfMiss);
        double atMost = probability;
        for (std::int64_t k = 0; k < mode; ++k) {
            probability *= static_cast<double>(spins - k) * oddsOver_[static_cast<std::size_t>(k)];
            atMost += probability;
        }
        modeOf_[static_cast<std::size_t>(spins)] = {mode, probability, atMost};
    }
}

// Each run's count is the least k whose distribution function reaches a uniform draw, the
// chances of the counts next to k worked out from that of k without a division.
std::int64_t BinomialCount::draw(std::int64_t spins, PlayRandom& random) const {
    if (chance_ <= 0)
        return 0;
    if (chance_ >= 1)
        return spins;
    const auto run = static_cast<std::int64_t>(modeOf_.size()) - 1;
    std::int64_t count = 0;
    while (spins > 0) {
        const std::int64_t length = std::min(spins, run);
        const double unit = random.nextOpenUnit();
        const Mode& mode = modeOf_[static_cast<std::size_t>(length)];
        std::int64_t k = mode.count;
        double probability = mode.chance;
        double atMost = mode.atMost;
        if (unit > atMost) {
            while (unit > atMost && k < length) {
                probability *=
                    static_cast<double>(length - k) * oddsOver_[static_cast<std::size_t>(k)];
                ++k;
                atMost += probability;
            }
        } else {
            while (k > 0) {
                const double below = atMost - probability;
                if (unit > below)
                    break;
                probability *=
                    static_cast<double>(k) * oddsUnder_[static_cast<std::size_t>(length - k + 1)];
                --k;
                atMost = below;
            }
        }
        count += k;
        spins -= length;
    }
    return count;
}

} // namespace quilbo
