#pragma once

#include <cstdint>
#include <vector>

#include "analysis/playrandom.h"

namespace quilbo {

// How many of a number of spins, each alone with the same chance, bring an event: drawn by
// inversion of the binomial law, in runs of spins short enough that the chance of none stays
// far from underflow. The search starts at the run's most likely count, whose chance and
// distribution function come from a table, so it takes about a standard deviation's steps.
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

    double chance_;
    std::vector<Mode> modeOf_;      // by the run's length
    std::vector<double> oddsOver_;  // chance / (1 - chance) / (k + 1), by k
    std::vector<double> oddsUnder_; // (1 - chance) / chance / j, by j
};

} // namespace quilbo
