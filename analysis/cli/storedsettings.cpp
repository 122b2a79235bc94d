#include "analysis/cli/storedsettings.h"

#include <QFileInfo>
#include <QString>

#include "platform/qtsettingsstore.h"

namespace quilbo {

std::optional<SettingsRecord> storedSettings(const std::optional<std::string>& iniFile) {
    SettingsRecord settings;
    if (!iniFile) {
        QtSettingsStore store;
        loadSettings(settings, store);
        return settings;
    }
    // A command line comes in the system's 8-bit encoding.
    const QString file =
        QString::fromLocal8Bit(iniFile->data(), static_cast<qsizetype>(iniFile->size()));
    // QSettings takes a missing file for an empty one; a named file must be there.
    if (const QFileInfo info(file); !info.isFile() || !info.isReadable())
        return std::nullopt;
    QtSettingsStore store(file);
    loadSettings(settings, store);
    return settings;
}

} // namespace quilbo
