// Arbitrary bytes through the machine-file reader; a machine it accepts must write a file that
// reads back, and plays a short run to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "analysis/machinefile/machinefile.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablefigures.h"
#include "analysis/tablerun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quilbo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const MachineFileResult read = readMachineFile(input);
    const auto* machine = std::get_if<TableMachine>(&read);
    if (machine == nullptr)
        return 0;
    if (!std::holds_alternative<TableMachine>(readMachineFile(machineFileText(*machine))))
        std::abort();
    const TableExactModel exact = tableExactModel(*machine);
    (void)tableFigures(runTablePlays({*machine, 3, 0.5, 1, 1}), exact);
    return 0;
}
