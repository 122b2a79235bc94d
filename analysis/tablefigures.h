#pragma once

#include <array>
#include <vector>

#include "analysis/chaintally.h"
#include "analysis/simulatedfigures.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablerun.h"

namespace quilbo {

// The figures a run of a table machine gives, each with its standard error, to set beside the
// exact ones. The long-run ones come from the plays' whole cycles.
struct TableFigures {
    std::int64_t plays = 0; // the plays they come from: fewer than asked when stopped
    std::array<Estimate, 4> hitRateByMode;    // by MachineMode
    std::vector<Estimate> fixedStayHitChance; // in the order of the model's fixed stays
    Estimate yuTimeReached;
    std::array<Estimate, longestListedChain + 1> chainLengthShare; // by length, from 1
    Estimate meanChainLength;
    Estimate netBallsPerFirstHit;
    Estimate hitsPerFirstHit;
    Estimate spinsPerFirstHit;
    Estimate ballsPerSpin;
    Estimate spinsPerHour;
    Estimate yenPerSpin;
    Estimate yenPerHour;

    // The plays' own value in yen at the shop, from the first spin to the last hour's end.
    Estimate meanPlayYen;
    double playYenDeviation = 0;
    Estimate winRate;
    std::array<double, balancePercentiles.size()> playYenPercentiles{};
    double meanPlayHours = 0;
};

// Takes the plays' values to sort them, on up to `threads` threads.
TableFigures tableFigures(TableRunResult run, const TableExactModel& model, int threads = 1);

} // namespace quilbo
