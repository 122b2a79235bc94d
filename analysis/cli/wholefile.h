#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace quilbo {

// Writes the file at `path` whole or not at all: into a temporary file beside it, renamed
// over it once every byte is out, so that a full disk or a kill leaves the file that was
// there as it was. On failure the temporary file is removed and the reason returned. A path
// that holds no regular file (a terminal, a pipe, /dev/stdout) is written straight.
std::optional<std::string> writeWholeFile(const std::string& path,
                                          const std::function<void(std::ostream&)>& write);

} // namespace quilbo
