#pragma once

#include <cstdint>
#include <vector>

#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/widecount.h"

namespace quilbo {

// How many of a number of spins, each alone with the same chance, bring an event. Up to a
// stay's usual length it comes from one draw of Walker's alias method, from a table of each
// length's counts; beyond it by inversion of the binomial law, in runs of spins short enough
// that the chance of none stays far from underflow. That search starts at the run's most
// likely count, whose chance and distribution function come from a table, so it takes about a
// standard deviation's steps.
class BinomialCount {
public:
    explicit BinomialCount(double chance);

    std::int64_t draw(std::int64_t spins, PlayRandom& random) const;

private:
    struct Mode {
        std::int64_t count = 0;
        double chance = 1; // of exactly `count`
        double atMost = 1; // of `count` or fewer
    };

    // Cells of the alias tables, a row for each number of spins n of n + 1 cells from
    // n (n + 1) / 2: a count's share of its draws in the high bits, its alias in the low.
    static constexpr int aliasBits = 16;
    static constexpr std::uint64_t aliasMask = (std::uint64_t{1} << aliasBits) - 1;
    static constexpr std::size_t mostAliasCells = std::size_t{1} << 14;

    void fillAliasRow(std::int64_t spins, double logOfMiss);

    double chance_;
    std::int64_t mostAliased_ = -1; // spins
    std::vector<std::uint64_t> aliasCells_;
    std::vector<Mode> modeOf_;      // by the run's length
    std::vector<double> oddsOver_;  // chance / (1 - chance) / (k + 1), by k
    std::vector<double> oddsUnder_; // (1 - chance) / chance / j, by j
};

} // namespace quilbo
