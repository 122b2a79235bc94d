#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/machinefile/machinefileerror.h"
#include "analysis/model/tablemachine.h"

namespace quilbo {

inline constexpr std::string_view machineFileSchema = "quilbo-machine/1";

// The most spins an ST, a 時短 or a 遊タイム lasts, and the most a 遊タイム waits.
inline constexpr std::int64_t mostSpins = 100'000;

using MachineFileResult = std::variant<TableMachine, MachineFileError>;

// Reads a machine from the UTF-8 JSON text of a machine file, checking every field and that
// the machine can be played: its tables' shares add up to 1 and every mode is left in time.
MachineFileResult readMachineFile(std::string_view text);

} // namespace quilbo
