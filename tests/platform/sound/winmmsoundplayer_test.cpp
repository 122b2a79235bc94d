#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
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
constexpr unsigned long sndMemory = 0x0004;

struct Call {
    std::wstring file; // empty for an alias or a wave in memory
    unsigned long flags = 0;
    const void* memory = nullptr;
};

// Stands in for PlaySoundW; answers each call with `starts`.
struct PlaySoundRecord {
    std::vector<Call> calls;
    bool starts = true;

    WinmmSoundPlayer::PlaySoundCall call() {
        return [this](const wchar_t* sound, unsigned long flags) {
            calls.push_back({(flags & sndFilename) != 0 ? std::wstring(sound) : std::wstring(),
                             flags,
                             (flags & sndMemory) != 0 ? static_cast<const void*>(sound) : nullptr});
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

TEST_F(WinmmSoundPlayerTest, ABuiltInWavePlaysFromMemoryForItsLength) {
    PlaySoundRecord record;
    const QByteArray wave = testing::playableWave(); // one second
    std::vector<std::string> asked;
    auto now = std::chrono::steady_clock::time_point(1h);
    WinmmSoundPlayer player(
        record.call(), [&now] { return now; },
        [&](std::string_view name) {
            asked.emplace_back(name);
            return QByteArrayView(wave);
        });
    EXPECT_TRUE(player.playBuiltIn("kakuhen.wav"));
    EXPECT_EQ(asked, std::vector<std::string>{"kakuhen.wav"});
    ASSERT_EQ(record.calls.size(), 1U);
    EXPECT_EQ(record.calls[0].flags, sndAsync | sndNoStop | sndMemory);
    EXPECT_EQ(record.calls[0].memory, wave.constData());
    now += 999ms;
    EXPECT_TRUE(player.isPlaying());
    now += 1ms;
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(WinmmSoundPlayerTest, WithoutAPlayableBuiltInWaveNothingIsPlayed) {
    PlaySoundRecord record;
    const QByteArray broken = testing::truncatedWave();
    WinmmSoundPlayer player(
        record.call(), std::chrono::steady_clock::now, [&](std::string_view name) {
            return name == "normal.wav" ? QByteArrayView(broken) : QByteArrayView();
        });
    EXPECT_FALSE(player.playBuiltIn("kakuhen.wav"));
    EXPECT_FALSE(player.playBuiltIn("normal.wav"));
    EXPECT_FALSE(WinmmSoundPlayer(record.call()).playBuiltIn("kakuhen.wav"));
    EXPECT_TRUE(record.calls.empty());
    EXPECT_FALSE(player.isPlaying());
}

// This suite carries the program's sounds as the program does.
TEST_F(WinmmSoundPlayerTest, TheProgramsWavesAreItsBuiltSounds) {
    for (const char* name : {"kakuhen.wav", "normal.wav"}) {
        QFile built(QStringLiteral(QUILBO_BUILD_DATA_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(WinmmSoundPlayer::programWave(name), built.readAll()) << name;
    }
    EXPECT_TRUE(WinmmSoundPlayer::programWave("missing.wav").isEmpty());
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
