#pragma once

#include <optional>

#include "analysis/machinefile/statemachinefile.h"
#include "analysis/tablemachine.h"

namespace quilbo {

// The machine of modes and hit tables that is this machine of states, if one is: one whose
// states are the very states it makes, but for their names. The comparison runs on these.
std::optional<TableMachine> tableMachineOf(const MachineDocument& document);

} // namespace quilbo
