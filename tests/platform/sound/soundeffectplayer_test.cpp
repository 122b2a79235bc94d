#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include "platform/sound/qthitsound.h"
#include "platform/sound/soundeffectplayer.h"
#include "testwaves.h"

namespace quilbo {

// The real player, with its alert sound counted instead of heard.
class CountingBeepPlayer : public SoundEffectPlayer {
public:
    explicit CountingBeepPlayer(int& beeps)
        : beeps_(beeps) {}
    void beep() override { ++beeps_; }

private:
    int& beeps_;
};

class SoundEffectPlayerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    QString fileHolding(const char* name, const QByteArray& bytes) {
        QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    static bool hasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void withoutAnOutputNothingEverLooksBusy() {
        if (hasOutput())
            QSKIP("an audio output is there");
        int beeps = 0;
        CountingBeepPlayer player(beeps);
        const QString path = fileHolding("unheard.wav", testing::playableWave());
        player.play(path);
        QTest::qWait(300);
        QVERIFY(!player.isPlaying());
        player.play(path);
        QVERIFY(!player.isPlaying());
        QCOMPARE(beeps, 0);
    }

    void aPlayableWaveIsHeard() {
        if (!hasOutput())
            QSKIP("no audio output here");
        int beeps = 0;
        CountingBeepPlayer player(beeps);
        QVERIFY(!player.isPlaying());
        player.play(fileHolding("good.wav", testing::playableWave()));
        QTRY_VERIFY(player.isPlaying());
        QCOMPARE(beeps, 0);
    }

    void aWaveThatFailsToLoadBeepsEachTimeAndBlocksNothing() {
        int beeps = 0;
        CountingBeepPlayer player(beeps);
        const QString unreadable = fileHolding("mp3.wav", testing::waveOfUnknownEncoding());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error decoding source"));
        player.play(unreadable);
        QTRY_COMPARE(beeps, 1);
        QVERIFY(!player.isPlaying());
        player.play(unreadable);
        QCOMPARE(beeps, 2);
        player.play(fileHolding("after-mp3.wav", testing::playableWave()));
        QTest::qWait(100);
        QCOMPARE(beeps, 2);
        if (hasOutput())
            QTRY_VERIFY(player.isPlaying());
    }

    void aPreloadedWaveThatFailedBeepsAtOnce() {
        int beeps = 0;
        CountingBeepPlayer player(beeps);
        const QString unreadable =
            fileHolding("preloaded-mp3.wav", testing::waveOfUnknownEncoding());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error decoding source"));
        player.preload(unreadable);
        QTest::qWait(200);
        QCOMPARE(beeps, 0);
        player.play(unreadable);
        QCOMPARE(beeps, 1);
    }

    // The built sound through the whole path: while it plays another hit is skipped, which
    // shows as no beep for a file that does not exist; once it has ended, that file beeps.
    void whileTheBuiltSoundPlaysAnotherHitIsSkipped() {
        if (!hasOutput())
            QSKIP("no audio output here");
        int beeps = 0;
        auto counting = std::make_unique<CountingBeepPlayer>(beeps);
        const CountingBeepPlayer* player = counting.get();
        QtHitSound sound(std::move(counting), QtHitSound::programDataFolder());
        sound.playHitSound("kakuhen.wav");
        QTRY_VERIFY(player->isPlaying());
        sound.playHitSound("no-such-sound.wav");
        QCOMPARE(beeps, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 10000);
        sound.playHitSound("no-such-sound.wav");
        QCOMPARE(beeps, 1);
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::SoundEffectPlayerTest)
#include "soundeffectplayer_test.moc"
