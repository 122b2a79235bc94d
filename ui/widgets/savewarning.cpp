#include "ui/widgets/savewarning.h"

#include <QDir>

#include "ui/widgets/warningbox.h"

namespace quilbo {

namespace {

QString reasonText(const SaveOutcome& outcome) {
    switch (outcome.problem) {
    case SaveProblem::none:
        break;
    case SaveProblem::noFolder:
        return QString::fromUtf8(u8"保存先のフォルダがありません。");
    case SaveProblem::folderInTheWay:
        return QString::fromUtf8(u8"同じ名前のフォルダがあります。");
    case SaveProblem::notPermitted:
        return QString::fromUtf8(u8"書き込む権限がありません。");
    case SaveProblem::diskFull:
        return QString::fromUtf8(u8"ディスクの空きが足りません。");
    case SaveProblem::other:
        if (!outcome.systemText.isEmpty())
            return outcome.systemText;
        break;
    }
    return QString::fromUtf8(u8"書き込みの途中で失敗しました。");
}

} // namespace

QString notSavedText(const char* notSaved, const QString& path, const SaveOutcome& outcome) {
    return QString::fromUtf8(notSaved) + u'\n' + QDir::toNativeSeparators(path) + u'\n' +
           reasonText(outcome);
}

void showNotSaved(QWidget* parent, const char* notSaved, const QString& path,
                  const SaveOutcome& outcome) {
    showWarning(parent, notSavedText(notSaved, path, outcome));
}

} // namespace quilbo
