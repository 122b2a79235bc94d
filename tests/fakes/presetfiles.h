#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/machinefile/machinefile.h"
#include "analysis/machinefile/statemachinefile.h"

namespace quilbo::testing {

// The machine files of the folders, in the order of their paths so that runs name them alike.
inline std::vector<std::filesystem::path>
machineFilesIn(std::initializer_list<std::filesystem::path> folders) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that does not read fails the test with the reader's message and gives an empty
// document, so that the test goes on to the next file.
inline MachineDocument documentIn(const std::filesystem::path& file) {
    StateMachineFileResult read = readStateMachineFile(fileText(file));
    if (const auto* error = std::get_if<MachineFileError>(&read)) {
        ADD_FAILURE() << file << ": " << error->message();
        return {};
    }
    return std::get<MachineDocument>(std::move(read));
}

// The same for a file of the first version, read as its table.
inline TableMachine tableMachineIn(const std::filesystem::path& file) {
    MachineFileResult read = readMachineFile(fileText(file));
    if (const auto* error = std::get_if<MachineFileError>(&read)) {
        ADD_FAILURE() << file << ": " << error->message();
        return {};
    }
    return std::get<TableMachine>(std::move(read));
}

// A test's name from its file's, as test names take no hyphen.
inline std::string presetName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    std::ranges::replace(name, '-', '_');
    return name;
}

} // namespace quilbo::testing
