#include "platform/qtsettingsstore.h"

#include <QVariant>

#include "platform/qttext.h"
#include "settings/settings.h"

namespace quilbo {

namespace {

QString keyPath(std::string_view section, std::string_view key) {
    return qText(section) + u'/' + qText(key);
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            qText(settingsApplication),
                                            qText(settingsApplication))) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// The file is the application's entry, so `application` chooses nothing within it.
std::string QtSettingsStore::readSetting(std::string_view, std::string_view section,
                                         std::string_view key, std::string_view defaultText) {
    const QVariant value = settings_->value(keyPath(section, key));
    // A list, a byte array or a serialised value is no text we ever wrote.
    if (value.typeId() != QMetaType::QString)
        return std::string(defaultText);
    return value.toString().toStdString();
}

bool QtSettingsStore::writeSetting(std::string_view, std::string_view section, std::string_view key,
                                   std::string_view text) {
    settings_->setValue(keyPath(section, key), qText(text));
    return true;
}

// QSettings writes nothing when nothing changed, and otherwise replaces the whole file at once.
// A format error only tells that the old file was garbled; the sync has replaced it.
bool QtSettingsStore::commit() {
    settings_->sync();
    return settings_->status() != QSettings::AccessError && settings_->isWritable();
}

QString QtSettingsStore::fileName() const {
    return settings_->fileName();
}

} // namespace quilbo
