#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "fakes/messageboxanswerer.h"
#include "ui/widgets/savewarning.h"

using namespace quilbo;

namespace {

constexpr const char* notSaved = u8"表を保存できませんでした。";

bool writeTable(QIODevice& file) {
    return file.write("a,b\n1,2\n") == 8;
}

// Makes the place a save is tried at inside `folder`, and gives the file's path.
using Place = QString (*)(const QString& folder);

} // namespace

Q_DECLARE_METATYPE(Place)

class SaveWarningTest : public QObject {
    Q_OBJECT

private slots:
    void aFailedSaveNamesTheFileAndTheReason_data() {
        QTest::addColumn<Place>("place");
        QTest::addColumn<bool>("needsUnprivilegedUser");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << Place([](const QString& folder) { return folder + "/no such folder/kekka.csv"; })
            << false << QString::fromUtf8(u8"保存先のフォルダがありません。");
        QTest::newRow("a file in the folder's place") << Place([](const QString& folder) {
            QFile plain(folder + "/plain");
            return plain.open(QIODevice::WriteOnly) ? folder + "/plain/kekka.csv" : QString();
        }) << false << QString::fromUtf8(u8"保存先のフォルダがありません。");
        QTest::newRow("a folder in the file's place") << Place([](const QString& folder) {
            return QDir(folder).mkdir("kekka.csv") ? folder + "/kekka.csv" : QString();
        }) << false << QString::fromUtf8(u8"同じ名前のフォルダがあります。");
#ifndef Q_OS_WIN // permission bits as POSIX has them; Windows has ACLs instead
        QTest::newRow("read-only folder") << Place([](const QString& folder) {
            const QString locked = folder + "/locked";
            return QDir(folder).mkdir("locked") &&
                           QFile::setPermissions(locked,
                                                 QFileDevice::ReadOwner | QFileDevice::ExeOwner)
                       ? locked + "/kekka.csv"
                       : QString();
        }) << true << QString::fromUtf8(u8"書き込む権限がありません。");
#endif
    }
    void aFailedSaveNamesTheFileAndTheReason() {
        QFETCH(Place, place);
        QFETCH(bool, needsUnprivilegedUser);
        QFETCH(QString, reason);
#ifdef Q_OS_WIN
        Q_UNUSED(needsUnprivilegedUser);
#else
        if (needsUnprivilegedUser && geteuid() == 0)
            QSKIP("the superuser writes through file permissions");
#endif
        const QTemporaryDir folder;
        const QString path = place(folder.path());
        QVERIFY(!path.isEmpty());

        const SaveOutcome outcome = saveWhole(path, writeTable);
        QVERIFY(!outcome.saved());
        QCOMPARE(notSavedText(notSaved, path, outcome), QString::fromUtf8(notSaved) + '\n' +
                                                            QDir::toNativeSeparators(path) + '\n' +
                                                            reason);
    }

    void theReasonTheSystemGaveStandsWhenThePlaceTellsNone() {
        const SaveOutcome outcome{SaveProblem::other, QStringLiteral("Input/output error")};
        QCOMPARE(notSavedText(notSaved, "/tmp/kekka.csv", outcome).split('\n').last(),
                 QStringLiteral("Input/output error"));
    }

    void theWarningBoxShowsTheText() {
        quilbo::testing::MessageBoxAnswerer answerer;
        const SaveOutcome outcome{SaveProblem::diskFull, {}};
        showNotSaved(nullptr, notSaved, "/tmp/kekka.csv", outcome);
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QCOMPARE(answerer.seen[0].text, notSavedText(notSaved, "/tmp/kekka.csv", outcome));
        QVERIFY(
            answerer.seen[0].text.endsWith(QString::fromUtf8(u8"ディスクの空きが足りません。")));
    }
};

QTEST_MAIN(SaveWarningTest)
#include "savewarning_test.moc"
