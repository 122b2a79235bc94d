#include "analysis/cli/inputfile.h"

#include <filesystem>
#include <system_error>

namespace quilbo {

std::optional<std::string> notAFileToRead(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return std::nullopt;
    if (std::filesystem::is_directory(status))
        return "is a folder";
    if (!std::filesystem::is_regular_file(status))
        return "is not a regular file";
    return std::nullopt;
}

} // namespace quilbo
