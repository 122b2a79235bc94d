#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/machinefile/machinefileerror.h"
#include "analysis/model/statemachine.h"

namespace quilbo {

inline constexpr std::string_view stateMachineFileSchema = "quilbo-machine/2";

// What a machine file describes: the machine and the shop it is played at.
struct MachineDocument {
    StateMachine machine;
    ShopTerms shop;
};

using StateMachineFileResult = std::variant<MachineDocument, MachineFileError>;

// Reads a machine from the UTF-8 JSON text of a machine file of either version, as laid out in
// docs/quilbo-machine-2.schema.json (a file of version 1 is read as it always was, then
// described as states), checking every field and that the machine can be played.
StateMachineFileResult readStateMachineFile(std::string_view text);

// The file of a machine in version 2, which reads back as the same machine.
std::string stateMachineFileText(const MachineDocument& document);

} // namespace quilbo
