#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "settings/settingsstore.h"

namespace quilbo {

// The window's per-user store read as the INI file QSettings keeps it in, for tools that run
// without Qt. Read-only: it never writes the user's file.
class IniSettingsStore final : public SettingsStore {
public:
    // A missing or unreadable file holds no key.
    explicit IniSettingsStore(const std::filesystem::path& file);

    // $XDG_CONFIG_HOME/Quilbo/Quilbo.conf, or under ~/.config when that is not set.
    static std::filesystem::path userFile();
    static std::filesystem::path userFile(const char* xdgConfigHome, const char* home);

    // The file is the application's entry, so `application` chooses nothing within it.
    std::string readSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultText) override;
    bool writeSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view text) override;
    // Nothing is ever pending.
    bool commit() override;

private:
    void readFile(const std::filesystem::path& file);

    std::map<std::string, std::string, std::less<>> texts_; // "section/key"
};

} // namespace quilbo
