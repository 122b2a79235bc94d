#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings/settingsstore.h"

namespace quilbo::testing {

// An in-memory store keyed by "application/section/key", logging writes in order.
class MemoryStore : public SettingsStore {
public:
    std::string readSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultText) override {
        reads.emplace_back(key);
        const auto found = values.find(path(application, section, key));
        return found != values.end() ? found->second : std::string(defaultText);
    }
    bool writeSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view text) override {
        if (refuseWrites || key == refusedKey)
            return false;
        removals.erase(path(application, section, key));
        pending[path(application, section, key)] = std::string(text);
        writes.emplace_back(key);
        return true;
    }
    bool removeSetting(std::string_view application, std::string_view section,
                       std::string_view key) override {
        if (refuseWrites || key == refusedKey)
            return false;
        pending.erase(path(application, section, key));
        removals.insert(path(application, section, key));
        writes.emplace_back(key);
        return true;
    }
    bool commit() override {
        if (refuseCommit) {
            pending.clear();
            removals.clear();
            return false;
        }
        for (const std::string& k : removals)
            values.erase(k);
        removals.clear();
        for (auto& [k, v] : pending)
            values[k] = v;
        pending.clear();
        return true;
    }

    std::optional<std::string> unreadableLocation() const override { return unreadable; }

    void set(std::string_view key, std::string text) {
        values[path("Quilbo", "Option", key)] = std::move(text);
    }
    std::string get(std::string_view key) const {
        const auto found = values.find(path("Quilbo", "Option", key));
        return found != values.end() ? found->second : "<missing>";
    }

    static std::string path(std::string_view application, std::string_view section,
                            std::string_view key) {
        return std::string(application) + "/" + std::string(section) + "/" + std::string(key);
    }

    std::map<std::string, std::string> values;
    std::map<std::string, std::string> pending;
    std::set<std::string> removals; // keys to go at the commit
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    bool refuseWrites = false;
    std::string refusedKey; // a single key the store will not take
    bool refuseCommit = false;
    std::optional<std::string> unreadable; // as a store that could not read what it found
};

} // namespace quilbo::testing
