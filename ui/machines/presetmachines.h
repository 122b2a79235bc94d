#pragma once

#include <vector>

#include "analysis/tablemachine.h"

namespace quilbo {

// The machines that come with the program, built into it, in the order of their file names.
const std::vector<TableMachine>& presetMachines();

} // namespace quilbo
