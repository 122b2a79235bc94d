#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sound/qthitsound.h"
#include "testwaves.h"

namespace quilbo {
namespace {

// Records what the hit sound asks of its output.
class RecordingPlayer : public SoundPlayer {
public:
    bool isPlaying() const override { return playing; }
    void preload(const QString& path) override { preloaded.push_back(path); }
    void play(const QString& path) override { played.push_back(path); }
    bool playBuiltIn(std::string_view fileName) override {
        if (hasBuiltIn)
            builtInPlayed.emplace_back(fileName);
        return hasBuiltIn;
    }
    void beep() override { ++beeps; }

    bool playing = false;
    bool hasBuiltIn = false;
    std::vector<QString> preloaded;
    std::vector<QString> played;
    std::vector<std::string> builtInPlayed;
    int beeps = 0;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs each test in a fresh working folder, beside a fresh data folder.
class QtHitSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workingFolder.isValid() && dataFolder.isValid());
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString inWorkingFolder(const char* name) const { return workingFolder.filePath(name); }
    QString inDataFolder(const char* name) const { return dataFolder.filePath(name); }

    // The sound under test; `player` watches it.
    QtHitSound& makeSound() {
        auto recorder = std::make_unique<RecordingPlayer>();
        player = recorder.get();
        sound = std::make_unique<QtHitSound>(std::move(recorder), dataFolder.path());
        return *sound;
    }

    QTemporaryDir workingFolder;
    QTemporaryDir dataFolder;
    QString previousFolder;
    RecordingPlayer* player = nullptr;
    std::unique_ptr<QtHitSound> sound;
};

enum class Heard { WorkingFolderFile, DataFolderFile, BuiltIn, Beep };

struct Lookup {
    const char* name;
    bool inWorkingFolder;
    bool inDataFolder;
    Heard heard;
    bool builtIn = false; // the program carries a copy of its own
};

void PrintTo(const Lookup& lookup, std::ostream* out) {
    *out << lookup.name;
}

class LookupTest : public QtHitSoundTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(LookupTest, TheWorkingFolderComesFirstThenTheDataFolder) {
    const Lookup& lookup = GetParam();
    if (lookup.inWorkingFolder)
        writeFile(inWorkingFolder("kakuhen.wav"), testing::playableWave());
    if (lookup.inDataFolder)
        writeFile(inDataFolder("kakuhen.wav"), testing::playableWave());

    QtHitSound& hitSound = makeSound();
    player->hasBuiltIn = lookup.builtIn;
    hitSound.playHitSound("kakuhen.wav");

    switch (lookup.heard) {
    case Heard::WorkingFolderFile:
        EXPECT_EQ(player->played, std::vector{inWorkingFolder("kakuhen.wav")});
        EXPECT_EQ(player->beeps, 0);
        break;
    case Heard::DataFolderFile:
        EXPECT_EQ(player->played, std::vector{inDataFolder("kakuhen.wav")});
        EXPECT_EQ(player->beeps, 0);
        break;
    case Heard::BuiltIn:
        EXPECT_TRUE(player->played.empty());
        EXPECT_EQ(player->builtInPlayed, std::vector<std::string>{"kakuhen.wav"});
        EXPECT_EQ(player->beeps, 0);
        break;
    case Heard::Beep:
        EXPECT_TRUE(player->played.empty());
        EXPECT_EQ(player->beeps, 1);
        break;
    }
    if (lookup.heard != Heard::BuiltIn) {
        EXPECT_TRUE(player->builtInPlayed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, LookupTest,
    ::testing::Values(Lookup{"Both", true, true, Heard::WorkingFolderFile},
                      Lookup{"WorkingOnly", true, false, Heard::WorkingFolderFile},
                      Lookup{"DataOnly", false, true, Heard::DataFolderFile},
                      Lookup{"Neither", false, false, Heard::Beep},
                      Lookup{"FileBesideABuiltInOne", true, false, Heard::WorkingFolderFile, true},
                      Lookup{"DataFileBesideABuiltInOne", false, true, Heard::DataFolderFile, true},
                      Lookup{"OnlyBuiltIn", false, false, Heard::BuiltIn, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtHitSoundTest, EachNameIsLookedUpAsItStands) {
    writeFile(inDataFolder("kakuhen.wav"), testing::playableWave());
    writeFile(inDataFolder("normal.wav"), testing::playableWave());
    QtHitSound& hitSound = makeSound();
    hitSound.playHitSound("normal.wav");
    EXPECT_EQ(player->played, std::vector{inDataFolder("normal.wav")});
    EXPECT_EQ(hitSound.locate("kakuhen.wav"), inDataFolder("kakuhen.wav"));
}

TEST_F(QtHitSoundTest, WhileASoundPlaysANewOneIsSkippedWithoutABeep) {
    writeFile(inDataFolder("normal.wav"), testing::playableWave());
    QtHitSound& hitSound = makeSound();
    player->playing = true;
    hitSound.playHitSound("normal.wav");
    hitSound.playHitSound("missing.wav");
    EXPECT_TRUE(player->played.empty());
    EXPECT_EQ(player->beeps, 0);

    player->playing = false;
    hitSound.playHitSound("normal.wav");
    EXPECT_EQ(player->played, std::vector{inDataFolder("normal.wav")});
}

TEST_F(QtHitSoundTest, BothSoundsAreMadeReadyWhenTheyExist) {
    writeFile(inWorkingFolder("normal.wav"), testing::playableWave());
    writeFile(inDataFolder("kakuhen.wav"), testing::playableWave());
    writeFile(inDataFolder("normal.wav"), testing::playableWave());
    makeSound();
    EXPECT_EQ(player->preloaded,
              (std::vector{inDataFolder("kakuhen.wav"), inWorkingFolder("normal.wav")}));
}

TEST_F(QtHitSoundTest, NothingIsMadeReadyWhenNoSoundIsThere) {
    writeFile(inDataFolder("kakuhen.wav"), "not a wave");
    makeSound();
    EXPECT_TRUE(player->preloaded.empty());
}

struct Unplayable {
    const char* name;
    QByteArray content;
};

void PrintTo(const Unplayable& file, std::ostream* out) {
    *out << file.name;
}

class UnplayableTest : public QtHitSoundTest, public ::testing::WithParamInterface<Unplayable> {};

// The first file found is the one played, so a bad one in the working folder is not
// passed over for the good one in the data folder.
TEST_P(UnplayableTest, BeepsInstead) {
    writeFile(inWorkingFolder("kakuhen.wav"), GetParam().content);
    writeFile(inDataFolder("kakuhen.wav"), testing::playableWave());
    makeSound().playHitSound("kakuhen.wav");
    EXPECT_TRUE(player->played.empty());
    EXPECT_EQ(player->beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableTest,
    ::testing::Values(Unplayable{"Empty", {}}, Unplayable{"Text", "hello, this is not a sound"},
                      Unplayable{"RiffOfAnotherKind", "RIFF\x04\x00\x00\x00"
                                                      "AVI "},
                      Unplayable{"Truncated", testing::truncatedWave()},
                      Unplayable{"WithoutFormat", testing::waveWithoutFormat()},
                      Unplayable{"WithoutData", testing::waveWithoutData()},
                      Unplayable{"HugeChunk",
                                 testing::riff("junk" + testing::littleEndian32(0xFFFFFFF0u))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtHitSoundTest, AFolderOfTheSoundsNameBeeps) {
    ASSERT_TRUE(QDir(workingFolder.path()).mkdir("kakuhen.wav"));
    makeSound().playHitSound("kakuhen.wav");
    EXPECT_TRUE(player->played.empty());
    EXPECT_EQ(player->beeps, 1);
}

TEST_F(QtHitSoundTest, ASoundAddedLaterIsFound) {
    QtHitSound& hitSound = makeSound();
    hitSound.playHitSound("kakuhen.wav");
    writeFile(inWorkingFolder("kakuhen.wav"), testing::playableWave());
    hitSound.playHitSound("kakuhen.wav");
    EXPECT_EQ(player->beeps, 1);
    EXPECT_EQ(player->played, std::vector{inWorkingFolder("kakuhen.wav")});
}

// The program works its data folder out from its own place; the build tree holds the same
// layout as an installation, so from a test it must name the folder the build put the sounds in.
TEST(ProgramDataFolder, IsWhereTheBuildPutTheSounds) {
    // Absolute as the system reads it: under Wine the build's folder lies on a drive.
    EXPECT_EQ(QtHitSound::programDataFolder(),
              QDir::cleanPath(QFileInfo(QStringLiteral(QUILBO_BUILD_DATA_DIR)).absoluteFilePath()));
    EXPECT_TRUE(QFileInfo::exists(QtHitSound::programDataFolder() + "/kakuhen.wav"));
}

} // namespace
} // namespace quilbo
