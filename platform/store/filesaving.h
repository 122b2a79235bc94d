#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace quilbo {

// Asks where to save a file, starting from the folder of the last save. The dialog's own
// memory is kept for the session only: the program writes no file but its settings and
// what the user saves.
QString askSavePath(QWidget* parent, const QString& title, const QString& fileName,
                    const QString& filter);

// Asks for files to open, from the folder of the last save or open, with the same memory.
QStringList askOpenPaths(QWidget* parent, const QString& title, const QString& filter);

// Why a file was not saved, as the place and the system tell it.
enum class SaveProblem { none, noFolder, folderInTheWay, notPermitted, diskFull, other };

struct SaveOutcome {
    SaveProblem problem = SaveProblem::none;
    QString systemText; // the system's own words, for a problem of no kind above
    bool saved() const { return problem == SaveProblem::none; }
};

// Writes a whole file or nothing: on any failure, a full disk among them, the file that was
// there stays as it was.
SaveOutcome saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace quilbo
