#include "platform/store/filesaving.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace quilbo {

namespace {

// Qt's file dialog keeps its history in a settings file of Qt's own; that file goes to a
// folder of the session's, gone when the program ends. Our own store names its file.
void keepQtSettingsForTheSession() {
    static const QTemporaryDir folder;
    static const bool moved = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)moved;
}

QString& lastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

} // namespace

QString askSavePath(QWidget* parent, const QString& title, const QString& fileName,
                    const QString& filter) {
    keepQtSettingsForTheSession();
    QString path =
        QFileDialog::getSaveFileName(parent, title, QDir(lastFolder()).filePath(fileName), filter);
    if (!path.isEmpty())
        lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

QStringList askOpenPaths(QWidget* parent, const QString& title, const QString& filter) {
    keepQtSettingsForTheSession();
    QStringList paths = QFileDialog::getOpenFileNames(parent, title, lastFolder(), filter);
    if (!paths.isEmpty())
        lastFolder() = QFileInfo(paths.front()).absolutePath();
    return paths;
}

bool saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace quilbo
