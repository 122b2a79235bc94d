#pragma once

#include <string>

#include "settings/settingsstore.h"

namespace quilbo {

// The machine the main window plays: the options' own, a preset by its file name, or a
// machine file by its path.
struct MachineChoice {
    enum class Kind { standard, preset, file };
    Kind kind = Kind::standard;
    std::string name;
    friend bool operator==(const MachineChoice&, const MachineChoice&) = default;
};

// The choice kept in the store; the options' machine where none is.
MachineChoice keptMachineChoice(SettingsStore& store);
// Keeps a choice for the next start; the options' machine is kept by keeping none.
void keepMachineChoice(SettingsStore& store, const MachineChoice& choice);

} // namespace quilbo
