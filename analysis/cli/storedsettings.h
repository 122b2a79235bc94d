#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

namespace quilbo {

// The settings the window saved, read through the same store it writes: its per-user store
// (the registry on Windows, the INI file elsewhere), or the INI file `iniFile`. Nothing when
// that file is missing or unreadable.
std::optional<SettingsRecord> storedSettings(const std::optional<std::string>& iniFile);

} // namespace quilbo
