#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilbo {

// The per-user store of texts, addressed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string readSetting(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view defaultText) = 0;
    // Takes the text at once for later reads; false if the store refused it.
    virtual bool writeSetting(std::string_view application, std::string_view section,
                              std::string_view key, std::string_view text) = 0;
    // Drops the key at once for later reads, which give their default; false if refused.
    virtual bool removeSetting(std::string_view application, std::string_view section,
                               std::string_view key) = 0;
    // Makes every write since the last commit durable, all or none; false if that failed.
    virtual bool commit() = 0;
    // Where the store lies, when something lies there that could not be read, so that every
    // read gives its default; nothing when it was read or holds nothing yet.
    virtual std::optional<std::string> unreadableLocation() const = 0;
};

} // namespace quilbo
