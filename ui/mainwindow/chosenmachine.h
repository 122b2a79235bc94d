#pragma once

#include <QString>
#include <variant>

#include "analysis/machinefile/statemachinefile.h"
#include "ui/mainwindow/machinechoice.h"

namespace quilbo {

// The preset or the file chosen, read afresh, or what is wrong with it.
std::variant<MachineDocument, QString> readChosenMachine(const MachineChoice& choice);

} // namespace quilbo
