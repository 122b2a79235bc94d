#include "analysis/machinefile/machinefileerror.h"

namespace quilbo {

std::string MachineFileError::message() const {
    return field.empty() ? problem : field + ": " + problem;
}

} // namespace quilbo
