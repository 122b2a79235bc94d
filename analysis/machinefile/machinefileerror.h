#pragma once

#include <string>

namespace quilbo {

// Why a machine file was refused: the field at fault, as a path such as
// "normalTable[1].share" (empty for the file as a whole), and what is wrong with it.
struct MachineFileError {
    std::string field;
    std::string problem;

    std::string message() const;
};

} // namespace quilbo
