#include "analysis/cli/storedsettings.h"

#include <QFileInfo>
#include <QString>

#include "analysis/cli/inputfile.h"
#include "platform/store/qtsettingsstore.h"

namespace quilbo {

namespace {

StoredSettings loaded(QtSettingsStore& store, std::string source) {
    StoredSettings stored{{}, std::move(source)};
    loadSettings(stored.settings, store);
    stored.unreadable = store.unreadableLocation().has_value();
    return stored;
}

} // namespace

StoredSettingsResult storedSettings(const std::optional<std::string>& iniFile) {
    if (!iniFile) {
        QtSettingsStore store;
        return loaded(store, store.fileName().toStdString());
    }
    if (auto notAFile = notAFileToRead(*iniFile))
        return UnreadableSettings{std::move(*notAFile)};
    // A command line comes in the system's 8-bit encoding.
    const QString file =
        QString::fromLocal8Bit(iniFile->data(), static_cast<qsizetype>(iniFile->size()));
    // QSettings takes a missing file for an empty one; a named file must be there.
    if (const QFileInfo info(file); !info.isFile() || !info.isReadable())
        return UnreadableSettings{"cannot be read"};
    QtSettingsStore store(file);
    if (store.unreadableLocation())
        return UnreadableSettings{"holds no settings that can be read"};
    return loaded(store, *iniFile);
}

} // namespace quilbo
