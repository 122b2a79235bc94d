#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "settings/settingsstore.h"

namespace quilbo {

// The per-user store on QSettings: the application's own configuration file, one group
// per section.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                // the user's store for "Quilbo"
    explicit QtSettingsStore(const QString& iniFile); // a given file, for tests and tools

    std::string readSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultText) override;
    bool writeSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view text) override;
    bool commit() override;

    QString fileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace quilbo
