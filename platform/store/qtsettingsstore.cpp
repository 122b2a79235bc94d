#include "platform/store/qtsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariant>
#include <chrono>

#include "platform/store/storefile.h"
#include "settings/settings.h"
#include "text/qttext.h"

namespace quilbo {

namespace {

QString keyPath(std::string_view section, std::string_view key) {
    return qText(section) + u'/' + qText(key);
}

// QSettings holds its lock only while it reads and writes a file of a few hundred bytes.
constexpr std::chrono::seconds saveLockAbandonedAfter(2);

// The name QSaveFile gives its temporary file beside the file it replaces, as a sync writes
// it; a word in lower case, such as "backup", may be a copy the user made and is left alone.
bool isOwnTemporaryName(const QString& name, const QString& fileName) {
    static const QRegularExpression suffix(QStringLiteral("^\\.(?![a-z]{6}$)[A-Za-z0-9]{6}$"));
    return name.startsWith(fileName) &&
           suffix.match(QStringView(name).mid(fileName.size())).hasMatch();
}

void removeTemporariesOfEarlierSaves(const QString& file) {
    const QFileInfo info(file);
    const QString fileName = info.fileName();
    for (const QFileInfo& entry : QDir(info.absolutePath())
                                      .entryInfoList({fileName + QStringLiteral(".??????")},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (isOwnTemporaryName(entry.fileName(), fileName))
            QFile::remove(entry.filePath());
}

// QSettings waits for its lock without end, and takes over a lock whose holder it cannot
// tell only after half a minute. So the lock is tried here first, without waiting: one left
// by a process that has gone, or older than any save takes, is removed with the temporary
// files such a save leaves; false while another save holds it. A lock that cannot be made
// at all, in a folder not yet there or not writable, is for the sync itself to meet.
bool readyForSave(const QString& file) {
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(saveLockAbandonedAfter);
    if (!lock.tryLock())
        return lock.error() != QLockFile::LockFailedError;
    removeTemporariesOfEarlierSaves(file);
    lock.unlock();
    return true;
}

// QSettings takes a file it cannot open, or one of UTF-16 or binary data, for one that holds
// nothing, telling so at most by a status that a second reader of the same file no longer
// sees. Such data holds NUL bytes, which INI text never does.
bool readableAsText(const QString& file) {
    QFile opened(file);
    if (!opened.exists())
        return true;
    if (!opened.open(QIODevice::ReadOnly))
        return false;
    while (!opened.atEnd()) {
        const QByteArray part = opened.read(1 << 16);
        if (part.isEmpty() || part.contains('\0'))
            return false;
    }
    return true;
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
    if (format != QSettings::IniFormat) {
        settings_ = std::make_unique<QSettings>(location, format);
        return;
    }
    const std::filesystem::path path = QFile::encodeName(location).toStdString();
    if (!isUsableStoreFile(path)) {
        unreadable_ = true;
        return;
    }
    settings_ = std::make_unique<QSettings>(location, format);
    unreadable_ = !readableAsText(location);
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
    const QString path = keyPath(section, key);
    if (const auto written = pending_.constFind(path); written != pending_.cend())
        return *written ? (*written)->toStdString() : std::string(defaultText);
    if (unreadable_)
        return std::string(defaultText);
    const QVariant value = settings_->value(path);
    // A list, a byte array or a serialised value is no text we ever wrote.
    if (value.typeId() != QMetaType::QString)
        return std::string(defaultText);
    return value.toString().toStdString();
}

bool QtSettingsStore::writeSetting(std::string_view, std::string_view section, std::string_view key,
                                   std::string_view text) {
    if (!settings_)
        return false;
    pending_.insert(keyPath(section, key), qText(text));
    return true;
}

bool QtSettingsStore::removeSetting(std::string_view, std::string_view section,
                                    std::string_view key) {
    if (!settings_)
        return false;
    pending_.insert(keyPath(section, key), std::nullopt);
    return true;
}

// QSettings writes nothing when nothing changed, and otherwise replaces the whole file at once.
// A format error only tells that the old file was garbled; the sync has replaced it.
bool QtSettingsStore::commit() {
    if (!settings_)
        return false;
    if (settings_->format() == QSettings::IniFormat && !readyForSave(fileName_))
        return false;
    for (auto written = pending_.cbegin(); written != pending_.cend(); ++written) {
        if (written.value())
            settings_->setValue(written.key(), *written.value());
        else
            settings_->remove(written.key());
    }
    pending_.clear();
    settings_->sync();
    return settings_->status() != QSettings::AccessError && settings_->isWritable();
}

std::optional<std::string> QtSettingsStore::unreadableLocation() const {
    if (!unreadable_)
        return std::nullopt;
    return fileName_.toStdString();
}

QString QtSettingsStore::fileName() const {
    return fileName_;
}

} // namespace quilbo
