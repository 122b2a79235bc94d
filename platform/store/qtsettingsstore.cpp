#include "platform/store/qtsettingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QVariant>

#include "platform/store/storefile.h"
#include "settings/settings.h"
#include "text/qttext.h"

namespace quilbo {

namespace {

QString keyPath(std::string_view section, std::string_view key) {
    return qText(section) + u'/' + qText(key);
}

} // namespace

#ifdef Q_OS_WIN
QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(userRegistryKey(), QSettings::NativeFormat) {}
#else
QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(userFile()) {}
#endif

// QSettings reads its file as it is made, so a file is checked before; a key needs no check.
QtSettingsStore::QtSettingsStore(const QString& location, QSettings::Format format)
    : fileName_(location) {
    if (format != QSettings::IniFormat ||
        isUsableStoreFile(QFile::encodeName(location).toStdString()))
        settings_ = std::make_unique<QSettings>(location, format);
}

QString QtSettingsStore::userRegistryKey() {
    const QString application = qText(settingsApplication);
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + application + u'\\' + application;
}

QString QtSettingsStore::userFile() {
    const QString application = qText(settingsApplication);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application + u'/' + application + QStringLiteral(".conf");
}

// The file is the application's entry, so `application` chooses nothing within it.
std::string QtSettingsStore::readSetting(std::string_view, std::string_view section,
                                         std::string_view key, std::string_view defaultText) {
    if (!settings_)
        return std::string(defaultText);
    const QVariant value = settings_->value(keyPath(section, key));
    // A list, a byte array or a serialised value is no text we ever wrote.
    if (value.typeId() != QMetaType::QString)
        return std::string(defaultText);
    return value.toString().toStdString();
}

bool QtSettingsStore::writeSetting(std::string_view, std::string_view section, std::string_view key,
                                   std::string_view text) {
    if (!settings_)
        return false;
    settings_->setValue(keyPath(section, key), qText(text));
    return true;
}

// QSettings writes nothing when nothing changed, and otherwise replaces the whole file at once.
// A format error only tells that the old file was garbled; the sync has replaced it.
bool QtSettingsStore::commit() {
    if (!settings_)
        return false;
    settings_->sync();
    return settings_->status() != QSettings::AccessError && settings_->isWritable();
}

QString QtSettingsStore::fileName() const {
    return fileName_;
}

} // namespace quilbo
