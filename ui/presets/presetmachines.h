#pragma once

#include <string>
#include <vector>

#include "analysis/machinefile/statemachinefile.h"

namespace quilbo {

struct PresetMachine {
    std::string fileName; // "st-with-jitan.json", which names it in the store
    MachineDocument document;
};

// The machines that come with the program, built into it, in the order of their file names.
const std::vector<PresetMachine>& presetMachines();

} // namespace quilbo
