#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "settings/settingsstore.h"

namespace quilbo {

// The per-user store on QSettings: the application's own INI file, one group per section.
// A path that holds no ordinary file is an unreadable store: every read gives its default
// and every write is refused.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                // the user's store for "Quilbo"
    explicit QtSettingsStore(const QString& iniFile); // a given file, for tests and tools

    // "Quilbo/Quilbo.conf" in the user's configuration folder.
    static QString userFile();

    std::string readSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultText) override;
    bool writeSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view text) override;
    bool commit() override;

    QString fileName() const;

private:
    QString fileName_;
    std::unique_ptr<QSettings> settings_; // none for an unreadable store
};

} // namespace quilbo
