#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

#include "settings/settingsstore.h"

namespace quilbo {

// The per-user store on QSettings, one group per section: the application's own registry key
// on Windows, its own INI file elsewhere. An INI path that holds no ordinary file is an
// unreadable store: every read gives its default and every write is refused. A file that
// cannot be opened, or holds no INI text, reads the same, but a save replaces it.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore(); // the user's store for "Quilbo"
    // A given INI file, or with the native format a given registry key on Windows.
    explicit QtSettingsStore(const QString& location,
                             QSettings::Format format = QSettings::IniFormat);

    // HKEY_CURRENT_USER\Software\Quilbo\Quilbo, the user's store on Windows.
    static QString userRegistryKey();

    // "Quilbo/Quilbo.conf" in the user's configuration folder.
    static QString userFile();

    std::string readSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultText) override;
    bool writeSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view text) override;
    bool removeSetting(std::string_view application, std::string_view section,
                       std::string_view key) override;
    // Never waits for another save: a save still under way makes this one fail at once.
    bool commit() override;
    std::optional<std::string> unreadableLocation() const override;

    QString fileName() const;

private:
    QString fileName_;
    std::unique_ptr<QSettings> settings_; // none for a path that holds no file
    bool unreadable_ = false;
    // Held back from QSettings until the commit, which would otherwise save them from the
    // event loop by itself, waiting for any lock it finds. No text: the key is to go.
    QMap<QString, std::optional<QString>> pending_;
};

} // namespace quilbo
