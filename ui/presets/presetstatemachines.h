#pragma once

#include <string>
#include <vector>

#include "analysis/machinefile/statemachinefile.h"

namespace quilbo {

struct PresetStateMachine {
    std::string fileName; // "st-with-jitan.json", which names it in the store
    MachineDocument document;
};

// The machines that come with the program, as states with their shops, in the order of their
// file names.
const std::vector<PresetStateMachine>& presetStateMachines();

} // namespace quilbo
