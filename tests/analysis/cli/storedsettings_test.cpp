#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "analysis/cli/storedsettings.h"
#include "fakes/unreadablestores.h"
#include "platform/store/qtsettingsstore.h"

namespace quilbo {
namespace {

std::optional<SettingsRecord> settingsOf(const StoredSettingsResult& result) {
    if (const auto* stored = std::get_if<StoredSettings>(&result))
        return stored->settings;
    return std::nullopt;
}

std::string reasonOf(const StoredSettingsResult& result) {
    const auto* unreadable = std::get_if<UnreadableSettings>(&result);
    return unreadable ? unreadable->reason : "read";
}

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string write(const QByteArray& bytes) {
        QFile file(iniFile_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return iniFile_.toStdString();
    }

    QTemporaryDir folder_;
    const QString iniFile_ = folder_.filePath("Quilbo.conf");
};

// Files the window reads one way, each holding "Opt101" 200 in a form of its own.
struct WindowFile {
    const char* name;
    QByteArray content;
};

void PrintTo(const WindowFile& file, std::ostream* out) {
    *out << file.name;
}

class WindowFileTest : public StoredSettingsTest,
                       public ::testing::WithParamInterface<WindowFile> {};

TEST_P(WindowFileTest, ReadsWhatTheWindowReads) {
    const std::optional<SettingsRecord> settings =
        settingsOf(storedSettings(write(GetParam().content)));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->normalOdds, 200.0f);
    EXPECT_EQ(settings->spinsPerHour, 350); // absent everywhere: the first-run default
}

const WindowFile windowFiles[] = {
    {"Plain", "[Option]\nOpt101=200\n"},
    {"ByteOrderMark", "\xef\xbb\xbf[Option]\nOpt101=200\n"},
    {"InlineComment", "[Option]\nOpt101=200 ; set by hand\n"},
    {"LineContinuation", "[Option]\nOpt101=2\\\n00\n"},
    {"HexEscapes", "[Option]\nOpt101=\\x32\\x30\\x30\n"},
    {"PercentEncodedKey", "[Option]\nOpt%31%30%31=200\n"},
    {"Quoted", "[Option]\nOpt101=\"200\"\n"},
    {"WindowsLineEnds", "[Option]\r\nOpt101=200\r\n"},
    {"SpacesAroundTheSign", "[Option]\nOpt101 = 200\n"},
    {"LaterSectionOfTheSameName",
     "[Option]\nOpt104=abc\n[General]\nOpt101=1\n[Option]\nOpt101=200\n"},
};

INSTANTIATE_TEST_SUITE_P(Forms, WindowFileTest, ::testing::ValuesIn(windowFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredSettingsTest, ListsAndSerialisedValuesTakeTheFirstRunDefault) {
    const auto settings = settingsOf(storedSettings(write("[Option]\nOpt101=1, 2\n"
                                                          "Opt102=@Variant(\\0\\0\\0\\x87)\n"
                                                          "Opt104=@@350\n")));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->normalOdds, 315.5f);
    EXPECT_EQ(settings->kakuhenOdds, 67.1f);
    EXPECT_EQ(settings->spinsPerHour, 350);
}

TEST_F(StoredSettingsTest, ReadsBackEveryValueTheWindowsStoreWrote) {
    SettingsRecord saved;
    saved.spinInterval = 37;
    saved.soundOn = false;
    saved.normalOdds = 250.5f;
    saved.kakuhenOdds = 33.3f;
    saved.kakuhenBallsPerSpin = -5;
    saved.sellPrice = 2.5f;
    {
        QtSettingsStore store(iniFile_);
        ASSERT_TRUE(saveSettings(saved, store));
    }
    const auto settings = settingsOf(storedSettings(iniFile_.toStdString()));
    ASSERT_TRUE(settings.has_value());
    for (const SettingDefinition& definition : settingDefinitions)
        EXPECT_EQ(settingText(*settings, definition), settingText(saved, definition))
            << definition.key;
}

TEST_F(StoredSettingsTest, ANamedFileMustBeThereAndAFile) {
    const QString utf16 = folder_.filePath("utf16.conf");
    ASSERT_TRUE(testing::writeBytes(utf16.toStdString(), testing::utf16Settings()));
    std::vector<std::pair<QString, std::string>> cases{
        {folder_.filePath("missing.conf"), "cannot be read"},
        {folder_.path(), "is a folder"},
        {utf16, "holds no settings that can be read"},
    };
#ifndef _WIN32
    // Opened, a pipe with no writer would hold the program for ever.
    const QString pipe = folder_.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    cases.emplace_back(pipe, "is not a regular file");
#endif
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(reasonOf(storedSettings(path.toStdString())), reason) << reason;
    EXPECT_FALSE(QFile::exists(folder_.filePath("missing.conf")));
}

TEST_F(StoredSettingsTest, NamesTheFileTheSettingsCameFrom) {
    const std::string file = write("[Option]\nOpt101=200\n");
    const StoredSettingsResult result = storedSettings(file);
    const auto* stored = std::get_if<StoredSettings>(&result);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->source, file);
}

TEST_F(StoredSettingsTest, AnEmptyFileGivesTheFirstRunDefaults) {
    const auto settings = settingsOf(storedSettings(write("")));
    ASSERT_TRUE(settings.has_value());
    for (const SettingDefinition& definition : settingDefinitions)
        EXPECT_EQ(settingText(*settings, definition), firstRunDefaultText(definition))
            << definition.key;
}

} // namespace
} // namespace quilbo
