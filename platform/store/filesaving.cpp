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

// A file that cannot be made tells only that it could not; what lies at its place says why.
SaveOutcome failure(const QString& path, const QFileDevice& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (file.error() == QFileDevice::ResourceError)
        return {SaveProblem::diskFull, {}};
    if (target.isDir())
        return {SaveProblem::folderInTheWay, {}};
    if (!folder.isDir())
        return {SaveProblem::noFolder, {}};
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return {SaveProblem::notPermitted, {}};
    return {SaveProblem::other,
            file.error() == QFileDevice::NoError ? QString() : file.errorString()};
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

SaveOutcome saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file);
    if (!write(file)) {
        SaveOutcome outcome = failure(path, file);
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit())
        return failure(path, file);
    return {};
}

} // namespace quilbo
