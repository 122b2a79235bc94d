#include "analysis/report/machinereport.h"

#include <algorithm>

namespace quilbo {

bool reportComplete(const std::vector<MachineReport>& machines, const ReportRun& run) {
    return std::all_of(machines.begin(), machines.end(), [&](const MachineReport& machine) {
        return machine.simulated.plays == run.plays;
    });
}

const std::string& nameIn(const StateMachine& machine, ReportLanguage language) {
    return language == ReportLanguage::english && !machine.englishName.empty() ? machine.englishName
                                                                               : machine.name;
}

const std::string& nameIn(const MachineState& state, ReportLanguage language) {
    return language == ReportLanguage::english && !state.englishName.empty() ? state.englishName
                                                                             : state.name;
}

} // namespace quilbo
