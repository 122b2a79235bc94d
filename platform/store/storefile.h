#pragma once

#include <filesystem>

namespace quilbo {

// Whether the settings file at `path` can serve as a store: missing (a first run) or an
// ordinary file, through any links. A FIFO or a device would block or never end a read,
// and a folder holds no settings; such a store is unreadable: defaults, nothing written.
bool isUsableStoreFile(const std::filesystem::path& path);

} // namespace quilbo
