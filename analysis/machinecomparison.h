#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/model/tablemachine.h"
#include "analysis/reportwording.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablefigures.h"

namespace quilbo {

struct MachineAnalysis {
    TableMachine machine;
    TableExactModel exact;
    TableFigures simulated;
};

struct ComparisonRun {
    std::int64_t plays = 0;
    double hours = 0;
    std::uint64_t seed = 0;
    int threads = 1;
    double seconds = 0;
};

// Machines side by side, one column each: the machine, its exact figures, the simulated ones
// with their standard errors, the break-even lines and the border table over the usual
// exchange rates and own-ball shares.
std::string machineComparisonText(const std::vector<MachineAnalysis>& machines,
                                  const ComparisonRun& run, ReportLanguage language);

} // namespace quilbo
