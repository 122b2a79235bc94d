#pragma once

#include <optional>
#include <string>
#include <variant>

#include "settings/settings.h"

namespace quilbo {

// The settings a run starts from, and where they were read, for the messages that name them.
struct StoredSettings {
    SettingsRecord settings;
    std::string source; // the INI file, or on Windows the registry key
    // What lay there could not be read: the settings are the first-run ones.
    bool unreadable = false;
};

// Why a named settings file gives no settings: "cannot be read", "is a folder".
struct UnreadableSettings {
    std::string reason;
};

using StoredSettingsResult = std::variant<StoredSettings, UnreadableSettings>;

// The settings the window saved, read through the same store it writes: its per-user store
// (the registry on Windows, the INI file elsewhere), or the INI file `iniFile`, which must
// be there.
StoredSettingsResult storedSettings(const std::optional<std::string>& iniFile);

} // namespace quilbo
