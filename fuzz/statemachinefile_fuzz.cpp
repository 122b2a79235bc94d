// Arbitrary bytes through the reader of machine files of both versions; a machine it accepts
// must write a file of version 2 that reads back and writes the very same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/machinefile/statemachinefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quilbo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const StateMachineFileResult read = readStateMachineFile(input);
    const auto* document = std::get_if<MachineDocument>(&read);
    if (document == nullptr)
        return 0;
    const std::string written = stateMachineFileText(*document);
    const StateMachineFileResult again = readStateMachineFile(written);
    const auto* reread = std::get_if<MachineDocument>(&again);
    if (reread == nullptr || stateMachineFileText(*reread) != written)
        std::abort();
    return 0;
}
