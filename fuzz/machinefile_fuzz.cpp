// Arbitrary bytes through the machine-file reader; a machine it accepts must write a file of
// states that reads back, and, as those states, have its exact figures and play a short run to
// its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "analysis/batch/runfigures.h"
#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quilbo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const MachineFileResult read = readMachineFile(input);
    const auto* machine = std::get_if<TableMachine>(&read);
    if (machine == nullptr)
        return 0;
    const StateMachine states = stateMachineOf(*machine);
    const ShopTerms shop = shopTermsOf(*machine);
    if (!std::holds_alternative<MachineDocument>(
            readStateMachineFile(stateMachineFileText({states, shop}))))
        std::abort();
    (void)exactFigures(states, shop);
    (void)runFigures(runStatePlays({states, shop, 3, 0.5, 1, 1}), states, 1);
    return 0;
}
