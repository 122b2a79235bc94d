#include "platform/store/storefile.h"

#include <system_error>

namespace quilbo {

bool isUsableStoreFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    return type == std::filesystem::file_type::not_found ||
           type == std::filesystem::file_type::regular;
}

} // namespace quilbo
