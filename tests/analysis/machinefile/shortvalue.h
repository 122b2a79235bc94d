#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "analysis/machinefile/machinefileerror.h"

namespace quilbo::testing {

// Checks that a reader refused its file at `field`, quoting between 1 and 40 bytes of the value,
// and gives that quote.
template <class ReadResult>
std::string expectShortValue(const ReadResult& result, const std::string& field) {
    if (!std::holds_alternative<MachineFileError>(result)) {
        ADD_FAILURE() << field << ": the file was read";
        return {};
    }
    const MachineFileError& error = std::get<MachineFileError>(result);
    EXPECT_EQ(error.field, field);
    std::string value = error.problem.substr(0, error.problem.find(" is not"));
    EXPECT_LE(value.size(), 40U) << error.message();
    EXPECT_GT(value.size(), 0U) << error.message();
    return value;
}

} // namespace quilbo::testing
