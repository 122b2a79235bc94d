#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/batch/runfigures.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/report/reportwording.h"

namespace quilbo {

// A machine at its shop with its exact figures and those of its plays.
struct MachineReport {
    MachineDocument document;
    ExactFigures exact;
    RunFigures simulated;
};

struct ReportRun {
    std::int64_t plays = 0;
    double hours = 0;
    std::uint64_t seed = 0;
    int threads = 1;
    double seconds = 0;
};

// Whether every machine has the figures of all the plays asked for.
bool reportComplete(const std::vector<MachineReport>& machines, const ReportRun& run);

// The names a language shows of a machine and of its states.
const std::string& nameIn(const StateMachine& machine, ReportLanguage language);
const std::string& nameIn(const MachineState& state, ReportLanguage language);

} // namespace quilbo
