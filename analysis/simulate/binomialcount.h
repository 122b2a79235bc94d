#pragma once

#include <cstdint>
#include <vector>

#include "analysis/playrandom.h"

namespace quilbo {

// How many of a number of spins, each alone with the same chance, bring an event: drawn by
// inversion of the binomial law, in runs of spins short enough that the chance of none stays
// far from underflow, each such chance taken from a table.
class BinomialCount {
public:
    explicit BinomialCount(double chance);

    std::int64_t draw(std::int64_t spins, PlayRandom& random) const;

private:
    double chance_;
    double oddsFor_ = 0;           // chance / (1 - chance)
    std::vector<double> noneIn_;   // the chance of none in n spins, by n up to the run's length
    std::vector<double> oddsOver_; // oddsFor_ / (k + 1), by k
};

} // namespace quilbo
