#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "platform/sound/qthitsound.h"
#include "platform/sound/soundmodule.h"
#include "testwaves.h"

namespace quilbo {

namespace {

// Counts Qt Multimedia's report of a wave it cannot decode, from whichever thread it comes;
// every other message goes on to Qt Test.
std::atomic<int> decodingErrors = 0;
QtMessageHandler testHandler = nullptr;

void countDecodingErrors(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("Error decoding source")))
        ++decodingErrors;
    else
        testHandler(type, context, message);
}

} // namespace

class SoundModuleTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString fileHolding(const QString& name, const QByteArray& bytes) {
        QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Only Qt Multimedia reports a wave it cannot decode, so the warning shows whose player it is.
    void theBuiltModuleGivesQtMultimediasPlayer() {
        QCOMPARE(soundModuleFolder(), QStringLiteral(QUILBO_BUILD_MODULE_DIR));
        const auto player = soundPlayerFrom(QStringLiteral(QUILBO_BUILD_MODULE_DIR));
        testHandler = qInstallMessageHandler(countDecodingErrors);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(testHandler); });
        player->preload(fileHolding("module-mp3.wav", testing::waveOfUnknownEncoding()));
        QTRY_VERIFY_WITH_TIMEOUT(decodingErrors > 0, 5000);
    }

    void aModuleThatCannotBeLoadedLeavesTheSoundSilent_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no module") << folder_.filePath("empty");
        QTest::newRow("not a library") << folder_.filePath("garbage");
        QTest::newRow("no entry") << QStringLiteral(QUILBO_NO_ENTRY_MODULE_DIR);
    }

    void aModuleThatCannotBeLoadedLeavesTheSoundSilent() {
        QFETCH(QString, folder);
        QDir().mkpath(folder_.filePath("garbage"));
        fileHolding("garbage/" + QStringLiteral(QUILBO_SOUND_MODULE), "not a shared library");
        QTest::failOnWarning(QRegularExpression("."));
        auto silent = soundPlayerFrom(folder);
        const SoundPlayer* player = silent.get();
        silent->preload(fileHolding("silent-mp3.wav", testing::waveOfUnknownEncoding()));
        silent->play(fileHolding("silent.wav", testing::playableWave()));
        QVERIFY(!player->isPlaying());
        QtHitSound sound(std::move(silent), QtHitSound::programDataFolder());
        sound.playHitSound("kakuhen.wav");
        sound.playHitSound("normal.wav");
        QTest::qWait(300);
        QVERIFY(!player->isPlaying());
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::SoundModuleTest)
#include "soundmodule_test.moc"
