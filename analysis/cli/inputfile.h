#pragma once

#include <optional>
#include <string>

namespace quilbo {

// Why `path` is no file to read ("is a folder", "is not a regular file"), found before it is
// opened: the open of a named pipe with no writer would never return. Nothing when it may
// be opened; a missing or unreadable file fails there.
std::optional<std::string> notAFileToRead(const std::string& path);

} // namespace quilbo
