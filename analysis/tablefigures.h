#pragma once

#include <array>
#include <vector>

#include "analysis/runfigures.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablerun.h"

namespace quilbo {

// The figures a run of a table machine gives: those of any machine's run, with the hit rate of
// each of its modes and the hit chance of the model's fixed stays.
struct TableFigures : RunFigures {
    std::array<Estimate, 4> hitRateByMode;    // by MachineMode
    std::vector<Estimate> fixedStayHitChance; // in the order of the model's fixed stays
};

// Takes the plays' values to sort them, on up to `threads` threads.
TableFigures tableFigures(RunOfPlays run, const TableExactModel& model, int threads = 1);

} // namespace quilbo
