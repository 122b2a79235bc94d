#include "analysis/simulate/binomialcount.h"

#include <algorithm>
#include <cmath>

#include "analysis/model/portablemath.h"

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
    while (mostAliased_ < run &&
           static_cast<std::size_t>((mostAliased_ + 2) * (mostAliased_ + 3) / 2) <= mostAliasCells)
        fillAliasRow(++mostAliased_, logOfMiss);
}

// Vose's construction: each count short of its share of the row's draws is filled up by one
// above it, which keeps the rest.
void BinomialCount::fillAliasRow(std::int64_t spins, double logOfMiss) {
    const auto size = static_cast<std::size_t>(spins) + 1;
    std::vector<double> shares(size);
    double probability = portableExp(static_cast<double>(spins) * logOfMiss);
    double total = 0;
    for (std::size_t k = 0; k < size; ++k) {
        shares[k] = probability;
        total += probability;
        probability *= static_cast<double>(spins - static_cast<std::int64_t>(k)) * oddsOver_[k];
    }
    std::vector<std::size_t> short_;
    std::vector<std::size_t> over;
    const std::size_t first = aliasCells_.size();
    for (std::size_t k = 0; k < size; ++k) {
        shares[k] *= static_cast<double>(size) / total;
        (shares[k] < 1 ? short_ : over).push_back(k);
        aliasCells_.push_back(~aliasMask | k);
    }
    while (!short_.empty() && !over.empty()) {
        const std::size_t filled = short_.back();
        short_.pop_back();
        const std::size_t giver = over.back();
        const auto below = static_cast<std::uint64_t>(std::ldexp(shares[filled], 64 - aliasBits));
        aliasCells_[first + filled] = below << aliasBits | giver;
        shares[giver] -= 1 - shares[filled];
        if (shares[giver] < 1) {
            over.pop_back();
            short_.push_back(giver);
        }
    }
}

// Each run's count is the least k whose distribution function reaches a uniform draw, the
// chances of the counts next to k worked out from that of k without a division.
std::int64_t BinomialCount::draw(std::int64_t spins, PlayRandom& random) const {
    if (chance_ <= 0)
        return 0;
    if (chance_ >= 1)
        return spins;
    if (spins > 0 && spins <= mostAliased_) {
        // The draw's high part picks a count, its low part, uniform to within a part in
        // 2^64 / (spins + 1), that count or its alias.
        const auto size = static_cast<std::uint64_t>(spins) + 1;
        const UnsignedWide product = static_cast<UnsignedWide>(random.nextBits()) * size;
        const auto k = static_cast<std::uint64_t>(product >> 64);
        const std::uint64_t cell =
            aliasCells_[static_cast<std::size_t>(static_cast<std::uint64_t>(spins) * size / 2 + k)];
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(product) >> aliasBits < cell >>
                                                 aliasBits
                                             ? k
                                             : cell & aliasMask);
    }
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
