#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/batch/batchrun.h"
#include "analysis/model/playoutcome.h"
#include "analysis/simulate/chaintally.h"

namespace quilbo {

// A simulated figure with its standard error; both NaN when the run gives no figure.
struct Estimate {
    double value;
    double standardError;

    bool known() const;
};

// The share part/whole of a count of independent trials, with its binomial standard error.
Estimate shareOf(std::int64_t part, std::int64_t whole);

inline constexpr std::array<int, 5> balancePercentiles{5, 25, 50, 75, 95};

// Where the percentile lies, by nearest rank, among `count` sorted values; count at least 1.
std::size_t percentileIndex(std::size_t count, int percent);

// Final balances from `from` up to, not including, `to`.
struct BalanceBin {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t plays = 0;
};

struct BalanceFigures {
    std::int64_t plays = 0;
    Estimate winRate; // a final balance above 0
    Estimate mean;
    double standardDeviation = 0;
    std::array<std::int64_t, balancePercentiles.size()> percentiles{}; // by nearest rank
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    Estimate perHour;
    std::vector<BalanceBin> histogram; // at most maxHistogramBins bins of a round width
};

inline constexpr int maxHistogramBins = 20;

struct SimulatedFigures {
    BalanceFigures balance;
    Estimate normalHitRate; // hits drawn in the mode per spin in the mode
    Estimate kakuhenHitRate;
    Estimate chainShareOfFirstHits;
    Estimate hitsPerPlay;
    Estimate chainsPerPlay;
    std::int64_t closedChains = 0;
    std::int64_t unendingChains = 0;
    Estimate meanChainLength;
    std::array<Estimate, longestListedChain + 1> chainLengthShare; // by length, from 2
    std::array<Estimate, drySpellThresholds.size()> playsWithDrySpell;
};

// Takes the balances of `run` to sort them on up to `threads` threads. `hours` is the length
// of one play.
SimulatedFigures simulatedFigures(RunResult run, double hours, int threads = 1);

} // namespace quilbo
