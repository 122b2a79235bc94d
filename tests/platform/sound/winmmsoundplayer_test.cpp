#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

#include "platform/sound/winmmsoundplayer.h"
#include "testwaves.h"

namespace quilbo {
namespace {

using namespace std::chrono_literals;

constexpr unsigned long sndAsync = 0x0001;
constexpr unsigned long sndNoStop = 0x0010;
constexpr unsigned long sndAliasId = 0x00110000;
constexpr unsigned long sndFilename = 0x00020000;

struct Call {
    std::wstring file; // empty for an alias
    unsigned long flags = 0;
};

// Stands in for PlaySoundW; answers each call with `starts`.
struct PlaySoundRecord {
    std::vector<Call> calls;
    bool starts = true;

    WinmmSoundPlayer::PlaySoundCall call() {
        return [this](const wchar_t* sound, unsigned long flags) {
            calls.push_back(
                {(flags & sndFilename) != 0 ? std::wstring(sound) : std::wstring(), flags});
            return starts;
        };
    }
};

class WinmmSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString waveFile(const char* name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(WinmmSoundPlayerTest, PlaysTheFileByItsWindowsPathWithoutWaitingOrInterrupting) {
    PlaySoundRecord record;
    WinmmSoundPlayer player(record.call());
    const QString path = waveFile("normal.wav", testing::playableWave());
    player.play(path);
    ASSERT_EQ(record.calls.size(), 1U);
    EXPECT_EQ(record.calls[0].file, QDir::toNativeSeparators(path).toStdWString());
    EXPECT_NE(record.calls[0].file.find(L'\\'), std::wstring::npos);
    EXPECT_EQ(record.calls[0].flags, sndAsync | sndNoStop | sndFilename);
}

TEST_F(WinmmSoundPlayerTest, PlaysForTheLengthOfTheWave) {
    PlaySoundRecord record;
    auto now = std::chrono::steady_clock::time_point(1h);
    const auto clock = [&now] { return now; };
    WinmmSoundPlayer player(record.call(), clock);
    EXPECT_FALSE(player.isPlaying());
    player.play(waveFile("long.wav", testing::playableWave())); // one second
    EXPECT_TRUE(player.isPlaying());
    now += 999ms;
    EXPECT_TRUE(player.isPlaying());
    now += 1ms;
    EXPECT_FALSE(player.isPlaying());

    WinmmSoundPlayer shortPlayer(record.call(), clock);
    shortPlayer.play(waveFile(
        "short.wav", testing::riff(testing::formatChunk() + testing::dataChunk(441, 441))));
    now += 19ms;
    EXPECT_TRUE(shortPlayer.isPlaying());
    now += 1ms; // its 20 ms
    EXPECT_FALSE(shortPlayer.isPlaying());
}

TEST_F(WinmmSoundPlayerTest, ASoundWinmmRefusedIsNotPlaying) {
    PlaySoundRecord record;
    record.starts = false;
    WinmmSoundPlayer player(record.call());
    player.play(waveFile("normal.wav", testing::playableWave()));
    EXPECT_EQ(record.calls.size(), 1U);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(WinmmSoundPlayerTest, TheBeepIsTheSystemDefaultSoundUnderTheSameRules) {
    PlaySoundRecord record;
    WinmmSoundPlayer player(record.call());
    player.beep();
    ASSERT_EQ(record.calls.size(), 1U);
    EXPECT_EQ(record.calls[0].flags, sndAsync | sndNoStop | sndAliasId);
    EXPECT_FALSE(player.isPlaying());
}

// The real winmm, whatever the sound device: ten seconds of silence hold neither call for
// their length, however slow the machine, and a file it cannot find reports nothing.
TEST_F(WinmmSoundPlayerTest, TheRealPlayerNeverWaitsForTheSound) {
    WinmmSoundPlayer player;
    player.play(folder_.filePath("missing.wav"));
    player.beep();
    constexpr int samples = 10 * 22050;
    const QString path = waveFile("silence.wav", testing::riff(testing::formatChunk() +
                                                               testing::dataChunk(samples, 0) +
                                                               QByteArray(2 * samples, '\0')));
    const auto before = std::chrono::steady_clock::now();
    player.play(path);
    player.play(path);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
}

} // namespace
} // namespace quilbo
