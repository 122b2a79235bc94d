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

BinomialCount::BinomialCount(double chance)
    : chance_(chance) {
    if (chance_ <= 0 || chance_ >= 1)
        return;
    oddsFor_ = chance_ / (1 - chance_);
    const double logOfMiss = portableLog1p(-chance_);
    const auto run = std::clamp<std::int64_t>(static_cast<std::int64_t>(leastLogOfNone / logOfMiss),
                                              1, longestRun);
    noneIn_.resize(static_cast<std::size_t>(run) + 1);
    oddsOver_.resize(noneIn_.size());
    for (std::size_t spins = 0; spins < noneIn_.size(); ++spins) {
        noneIn_[spins] = portableExp(static_cast<double>(spins) * logOfMiss);
        oddsOver_[spins] = oddsFor_ / static_cast<double>(spins + 1);
    }
}

// Each run's count is the least k whose distribution function reaches a uniform draw, the
// probabilities of k + 1 worked out from that of k without a division.
std::int64_t BinomialCount::draw(std::int64_t spins, PlayRandom& random) const {
    if (chance_ <= 0)
        return 0;
    if (chance_ >= 1)
        return spins;
    const auto run = static_cast<std::int64_t>(noneIn_.size()) - 1;
    std::int64_t count = 0;
    while (spins > 0) {
        const std::int64_t length = std::min(spins, run);
        const double unit = random.nextOpenUnit();
        double probability = noneIn_[static_cast<std::size_t>(length)];
        double below = probability;
        std::int64_t k = 0;
        while (unit > below && k < length) {
            probability *= static_cast<double>(length - k) * oddsOver_[static_cast<std::size_t>(k)];
            ++k;
            below += probability;
        }
        count += k;
        spins -= length;
    }
    return count;
}

} // namespace quilbo
