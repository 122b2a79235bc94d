#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/store/qtsettingsstore.h"
#include "settings/settings.h"

namespace quilbo {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

SettingsRecord loadedFrom(const QString& path) {
    QtSettingsStore store(path);
    SettingsRecord settings;
    loadSettings(settings, store);
    return settings;
}

// Compares through the stored text form, which is exact for every field.
void expectSameSettings(const SettingsRecord& actual, const SettingsRecord& expected) {
    for (const SettingDefinition& definition : settingDefinitions)
        EXPECT_EQ(settingText(actual, definition), settingText(expected, definition))
            << definition.key;
}

void expectFirstRunDefaults(const SettingsRecord& settings) {
    for (const SettingDefinition& definition : settingDefinitions)
        EXPECT_EQ(settingText(settings, definition), firstRunDefaultText(definition))
            << definition.key;
}

SettingsRecord unusualSettings() {
    SettingsRecord settings;
    settings.spinInterval = 37;
    settings.soundOn = false;
    settings.normalOdds = 250.5f;
    settings.kakuhenOdds = 33.3f;
    settings.spinsPer1000Yen = 30;
    settings.spinsPerHour = 420;
    settings.payoutBalls = 1500;
    settings.kakuhenBallsPerSpin = -5;
    settings.buyPrice = 3.5f;
    settings.sellPrice = 2.5f;
    settings.ballsPerBox = 2500;
    return settings;
}

class QtSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QTemporaryDir folder;
    const QString iniFile = folder.filePath("Quilbo.conf");
};

TEST_F(QtSettingsStoreTest, SavedSettingsLoadBackThroughANewStore) {
    {
        QtSettingsStore store(iniFile);
        EXPECT_TRUE(saveSettings(unusualSettings(), store));
    }
    expectSameSettings(loadedFrom(iniFile), unusualSettings());
}

TEST_F(QtSettingsStoreTest, ValuesAreKeptAsPlainTextInTheOptionGroup) {
    {
        QtSettingsStore store(iniFile);
        ASSERT_TRUE(saveSettings(unusualSettings(), store));
    }
    // QSettings ends lines as the system does.
    const QByteArray text = readAll(iniFile).replace("\r\n", "\n");
    EXPECT_TRUE(text.startsWith("[Option]\n")) << text.constData();
    for (const char* line :
         {"Opt001=37\n", "Opt002=False\n", "Opt102=33.3\n", "Opt107=-5\n", "Opt201=3.5\n"})
        EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.constData();
    EXPECT_FALSE(text.contains("Opt106"));
}

#ifdef Q_OS_WIN
// Only where the user's store lies: the user's own settings are left alone.
TEST_F(QtSettingsStoreTest, TheUsersStoreIsQuilbosRegistryKey) {
    QtSettingsStore store;
    EXPECT_EQ(store.fileName(), "HKEY_CURRENT_USER\\Software\\Quilbo\\Quilbo");
}
#else
// The only test here of the user's own store, found in the configuration folder of the
// environment.
TEST_F(QtSettingsStoreTest, TheUsersStoreIsQuilboConfInTheirConfigurationFolder) {
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    const QString expected = folder.filePath("Quilbo/Quilbo.conf");
    {
        QtSettingsStore store;
        EXPECT_EQ(store.fileName(), expected);
        EXPECT_TRUE(saveSettings(unusualSettings(), store));
    }
    expectSameSettings(loadedFrom(expected), unusualSettings());
    qputenv("XDG_CONFIG_HOME", previous);
}
#endif

TEST_F(QtSettingsStoreTest, WritesAreReadBackBeforeTheyAreCommitted) {
    QtSettingsStore store(iniFile);
    ASSERT_TRUE(store.writeSetting("Quilbo", "Option", "Opt104", "123"));
    EXPECT_EQ(store.readSetting("Quilbo", "Option", "Opt104", "350"), "123");
    EXPECT_FALSE(QFileInfo::exists(iniFile));
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(QFileInfo::exists(iniFile));
}

TEST_F(QtSettingsStoreTest, ARemovedKeyReadsItsDefaultAndLeavesTheFileWithItsNeighbours) {
    {
        QtSettingsStore store(iniFile);
        ASSERT_TRUE(store.writeSetting("Quilbo", "Played", "Machine", "preset:a.json"));
        ASSERT_TRUE(store.writeSetting("Quilbo", "Played", "Other", "kept"));
        ASSERT_TRUE(store.commit());
    }
    QtSettingsStore store(iniFile);
    ASSERT_TRUE(store.removeSetting("Quilbo", "Played", "Machine"));
    ASSERT_TRUE(store.removeSetting("Quilbo", "Played", "NeverWritten"));
    EXPECT_EQ(store.readSetting("Quilbo", "Played", "Machine", "none"), "none");
    EXPECT_EQ(QSettings(iniFile, QSettings::IniFormat).value("Played/Machine").toString(),
              "preset:a.json"); // until the commit
    ASSERT_TRUE(store.commit());
    const QSettings saved(iniFile, QSettings::IniFormat);
    EXPECT_FALSE(saved.contains("Played/Machine"));
    EXPECT_EQ(saved.value("Played/Other").toString(), "kept");

    ASSERT_TRUE(store.writeSetting("Quilbo", "Played", "Machine", "file:b.json"));
    EXPECT_EQ(store.readSetting("Quilbo", "Played", "Machine", "none"), "file:b.json");
}

TEST_F(QtSettingsStoreTest, EachMissingKeyTakesItsOwnDefault) {
    writeAll(iniFile, "[Option]\nOpt101=250\nOpt002=False\nOpt203=3000\n");
    SettingsRecord expected;
    expected.normalOdds = 250;
    expected.soundOn = false;
    expected.ballsPerBox = 3000;
    expectSameSettings(loadedFrom(iniFile), expected);
}

TEST_F(QtSettingsStoreTest, AMissingFileGivesTheFirstRunDefaults) {
    expectFirstRunDefaults(loadedFrom(iniFile));
    EXPECT_EQ(QtSettingsStore(iniFile).unreadableLocation(), std::nullopt);
}

TEST_F(QtSettingsStoreTest, LoadingAndClosingLeaveTheFileUntouched) {
    // Spacing and a comment that QSettings would not write itself show any rewrite.
    const QByteArray original = "; kept by hand\n[Option]\nOpt001 = 150\nOpt101=300\n";
    writeAll(iniFile, original);
    const QDateTime past = QDateTime::currentDateTimeUtc().addYears(-3);
    {
        QFile file(iniFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    SettingsRecord expected;
    expected.spinInterval = 150;
    expected.normalOdds = 300;
    expectSameSettings(loadedFrom(iniFile), expected);

    EXPECT_EQ(readAll(iniFile), original);
    EXPECT_EQ(QFileInfo(iniFile).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
}

TEST_F(QtSettingsStoreTest, LoadingAndClosingCreateNoFile) {
    loadedFrom(iniFile);
    EXPECT_FALSE(QFileInfo::exists(iniFile));
}

TEST_F(QtSettingsStoreTest, ASaveReplacesAFileOfGarbage) {
    writeAll(iniFile, QByteArray("\x00\xff[Opt\n=@Variant(\x01\x02", 19));
    {
        QtSettingsStore store(iniFile);
        EXPECT_TRUE(saveSettings(unusualSettings(), store));
    }
    expectSameSettings(loadedFrom(iniFile), unusualSettings());
}

// Contents that no version of the program wrote; each must load as a first run. Those that
// are no text at all make an unreadable store, which the programs tell of.
struct HostileFile {
    const char* name;
    QByteArray content;
    bool unreadable = false;
};

QByteArray pseudoRandomBytes(int count) {
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(static_cast<char>(state >> 24));
    }
    return bytes;
}

QByteArray everyKeyHolding(const QByteArray& value) {
    QByteArray text = "[Option]\n";
    for (const SettingDefinition& definition : settingDefinitions)
        text += QByteArray(definition.key.data(), static_cast<qsizetype>(definition.key.size())) +
                '=' + value + '\n';
    return text;
}

void PrintTo(const HostileFile& file, std::ostream* out) {
    *out << file.name;
}

class HostileFileTest : public QtSettingsStoreTest,
                        public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, LoadsTheFirstRunDefaults) {
    writeAll(iniFile, GetParam().content);
    expectFirstRunDefaults(loadedFrom(iniFile));
    EXPECT_EQ(QtSettingsStore(iniFile).unreadableLocation(),
              GetParam().unreadable ? std::optional(iniFile.toStdString()) : std::nullopt);
}

const HostileFile hostileFiles[] = {
    {"RandomBytes", pseudoRandomBytes(4096), true},
    {"NulBytes", QByteArray(512, '\0'), true},
    {"Lists", everyKeyHolding("1, 2, 3")},
    {"ByteArrays", everyKeyHolding("@ByteArray(200)")},
    {"SerialisedGarbage", everyKeyHolding("@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)")},
    {"SerialisedStringList", everyKeyHolding("@Variant(\\0\\0\\0\\v\\0\\0\\0\\x1)")},
    {"Geometry", everyKeyHolding("@Rect(1 2 3 4)")},
    {"Invalid", everyKeyHolding("@Invalid()")},
    {"Empty", everyKeyHolding("")},
    {"UnterminatedQuote", everyKeyHolding("\"200")},
    {"Words", everyKeyHolding("yes please")},
    {"Huge", everyKeyHolding("1e400")},
    {"NotANumber", everyKeyHolding("nan")},
    {"HugeLine", everyKeyHolding(QByteArray(1 << 20, '9'))},
    {"InvalidUtf8", everyKeyHolding("\xc3\x28\xff")},
    {"OtherSection", "[General]\nOpt001=5\nOpt101=100\n[Opt]\nOpt002=False\n"},
#ifndef Q_OS_WIN // where keys, like the registry's, ignore case
    {"KeysInOtherCase", "[option]\nopt001=5\nOPT101=100\n"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Contents, HostileFileTest, ::testing::ValuesIn(hostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Places where the file cannot be written; the first two stop even the superuser.
struct UnwritablePlace {
    const char* name;
    bool needsUnprivilegedUser;
    void (*prepare)(const QString& folder, QString& iniFile);
};

const UnwritablePlace unwritablePlaces[] = {
    {"FolderIsAFile", false,
     [](const QString& folder, QString& iniFile) {
         iniFile = folder + "/plain-file/Quilbo.conf";
         writeAll(folder + "/plain-file", "not a folder");
     }},
    {"FileIsAFolder", false,
     [](const QString& folder, QString& iniFile) {
         iniFile = folder + "/Quilbo.conf";
         ASSERT_TRUE(QDir(folder).mkdir("Quilbo.conf"));
     }},
#ifndef Q_OS_WIN // permission bits as these set them are POSIX ones; Windows has ACLs instead
    {"ReadOnlyFile", true,
     [](const QString& folder, QString& iniFile) {
         iniFile = folder + "/Quilbo.conf";
         writeAll(iniFile, "[Option]\nOpt001=150\n");
         ASSERT_TRUE(QFile::setPermissions(iniFile, QFileDevice::ReadOwner));
     }},
    {"ReadOnlyFolder", true,
     [](const QString& folder, QString& iniFile) {
         iniFile = folder + "/locked/Quilbo.conf";
         ASSERT_TRUE(QDir(folder).mkdir("locked"));
         ASSERT_TRUE(QFile::setPermissions(folder + "/locked",
                                           QFileDevice::ReadOwner | QFileDevice::ExeOwner));
     }},
#endif
};

void PrintTo(const UnwritablePlace& place, std::ostream* out) {
    *out << place.name;
}

class UnwritablePlaceTest : public QtSettingsStoreTest,
                            public ::testing::WithParamInterface<UnwritablePlace> {};

TEST_P(UnwritablePlaceTest, SavingReportsFailureAndKeepsWhatWasThere) {
#ifndef Q_OS_WIN
    if (GetParam().needsUnprivilegedUser && geteuid() == 0)
        GTEST_SKIP() << "the superuser writes through file permissions";
#endif
    QString target;
    GetParam().prepare(folder.path(), target);
    const QByteArray before = readAll(target);
    {
        QtSettingsStore store(target);
        EXPECT_FALSE(saveSettings(unusualSettings(), store));
    }
    EXPECT_EQ(readAll(target), before);
}

#ifndef Q_OS_WIN // FIFOs are POSIX ones
// A FIFO at the settings path, itself or behind a link: opening it to read would wait for a
// writer.
struct NoFilePlace {
    const char* name;
    void (*prepare)(const QString& folder, const QString& iniFile);
};

const NoFilePlace noFilePlaces[] = {
    {"Fifo",
     [](const QString&, const QString& iniFile) {
         ASSERT_EQ(mkfifo(QFile::encodeName(iniFile).constData(), 0600), 0);
     }},
    {"LinkToAFifo",
     [](const QString& folder, const QString& iniFile) {
         ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600), 0);
         ASSERT_TRUE(QFile::link(folder + "/pipe", iniFile));
     }},
};

void PrintTo(const NoFilePlace& place, std::ostream* out) {
    *out << place.name;
}

class NoFilePlaceTest : public QtSettingsStoreTest,
                        public ::testing::WithParamInterface<NoFilePlace> {
protected:
    // Loads through a store on another thread; a load that has not ended in time is freed by
    // a writer opened on the FIFO, and fails the test.
    std::optional<SettingsRecord> loadWithin(std::chrono::seconds limit) {
        auto load = std::async(std::launch::async, [this] { return loadedFrom(iniFile); });
        if (load.wait_for(limit) == std::future_status::ready)
            return load.get();
        const int writer = open(QFile::encodeName(iniFile).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
        load.wait();
        return std::nullopt;
    }
};

// The folder's entries with what each is, to show that nothing was written or replaced.
std::vector<std::string> entriesOf(const QString& folder) {
    std::vector<std::string> entries;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        entries.push_back((entry.fileName() +
                           (entry.isSymLink() ? " -> " + entry.symLinkTarget() : QString()) +
                           (entry.isFile() ? " file" : " other"))
                              .toStdString());
    return entries;
}

TEST_P(NoFilePlaceTest, IsAnUnreadableStoreThatLoadsTheDefaultsAndTakesNoWrite) {
    GetParam().prepare(folder.path(), iniFile);
    const std::vector<std::string> before = entriesOf(folder.path());

    const std::optional<SettingsRecord> loaded = loadWithin(std::chrono::seconds(5));
    ASSERT_TRUE(loaded) << "loading did not end";
    expectFirstRunDefaults(*loaded);
    {
        QtSettingsStore store(iniFile);
        EXPECT_FALSE(store.writeSetting("Quilbo", "Option", "Opt001", "5"));
        EXPECT_FALSE(saveSettings(unusualSettings(), store));
    }
    EXPECT_EQ(entriesOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Places, NoFilePlaceTest, ::testing::ValuesIn(noFilePlaces),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

INSTANTIATE_TEST_SUITE_P(Places, UnwritablePlaceTest, ::testing::ValuesIn(unwritablePlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// The user's store in a configuration folder of the test's own, where an earlier save may
// have left its lock and its temporary files.
class AbandonedSaveTest : public QtSettingsStoreTest {
protected:
    void SetUp() override {
        QtSettingsStoreTest::SetUp();
        previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        ASSERT_TRUE(QDir(folder.path()).mkpath(storeFolder));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previousConfigHome); }

    std::unique_ptr<QtSettingsStore> usersStore() const {
#ifdef Q_OS_WIN // where the user's own store is a registry key
        return std::make_unique<QtSettingsStore>(storeFile);
#else
        return std::make_unique<QtSettingsStore>();
#endif
    }

    // Saves on another thread. A save that has not ended in time is freed by `release`, and
    // fails the test.
    std::optional<bool> saveWithin(std::chrono::seconds limit,
                                   const std::function<void()>& release) {
        auto save = std::async(std::launch::async,
                               [this] { return saveSettings(unusualSettings(), *usersStore()); });
        if (save.wait_for(limit) == std::future_status::ready)
            return save.get();
        release();
        save.wait();
        return std::nullopt;
    }
    std::optional<bool> saveWithin(std::chrono::seconds limit) {
        return saveWithin(limit, [this] { QFile::remove(lockFile); });
    }

    void plantLock(const QByteArray& content, bool old) {
        writeAll(lockFile, content);
        if (!old)
            return;
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }

    QByteArray previousConfigHome;
    const QString storeFolder = folder.filePath("Quilbo");
    const QString storeFile = storeFolder + "/Quilbo.conf";
    const QString lockFile = storeFile + ".lock";
};

// A lock as this process makes one, its first line, the holder's process number, replaced.
QByteArray lockHeldBy(const QByteArray& processNumber) {
    QTemporaryDir scratch;
    QLockFile lock(scratch.filePath("made.lock"));
    if (!lock.tryLock())
        return {};
    QByteArray content = readAll(scratch.filePath("made.lock"));
    return content.replace(0, content.indexOf('\n'), processNumber);
}

// Above any process number Linux gives, and no multiple of four as Windows' are.
const QByteArray goneProcess = "1073741823";

struct FoundLock {
    const char* name;
    QByteArray (*content)();
    bool old; // last written an hour ago
    bool takenOver;
};

const FoundLock foundLocks[] = {
    {"OfAProcessGone", [] { return lockHeldBy(goneProcess); }, false, true},
    // Killed between making the lock and writing into it.
    {"EmptyAndOld", [] { return QByteArray(); }, true, true},
    {"GarbledAndOld", [] { return QByteArray("\xff\x00 no lock", 10); }, true, true},
    {"OfAnotherMachineAndOld",
     [] { return QByteArray(goneProcess + "\nquilbo\nanother-machine\n"); }, true, true},
    // Just made: a save under way whose holder cannot yet be told.
    {"EmptyAndNew", [] { return QByteArray(); }, false, false},
    {"OfAnotherMachineAndNew",
     [] { return QByteArray(goneProcess + "\nquilbo\nanother-machine\n"); }, false, false},
};

void PrintTo(const FoundLock& lock, std::ostream* out) {
    *out << lock.name;
}

class FoundLockTest : public AbandonedSaveTest, public ::testing::WithParamInterface<FoundLock> {};

TEST_P(FoundLockTest, IsTakenOverAtOnceWhenItsSaveHasEndedAndOtherwiseFailsTheSaveAtOnce) {
    writeAll(storeFile, "[Option]\nOpt001=150\n");
    const QByteArray content = GetParam().content();
    plantLock(content, GetParam().old);

    const std::optional<bool> saved = saveWithin(std::chrono::seconds(5));
    ASSERT_TRUE(saved) << "the save waited for the lock";
    if (GetParam().takenOver) {
        EXPECT_TRUE(*saved);
        expectSameSettings(loadedFrom(storeFile), unusualSettings());
        EXPECT_FALSE(QFileInfo::exists(lockFile));
    } else {
        EXPECT_FALSE(*saved);
        EXPECT_EQ(readAll(storeFile), "[Option]\nOpt001=150\n");
        EXPECT_EQ(readAll(lockFile), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, FoundLockTest, ::testing::ValuesIn(foundLocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbandonedSaveTest, ASaveThatAnotherProcessHoldsFailsAtOnceAndTheNextGoesAhead) {
    QLockFile held(lockFile);
    ASSERT_TRUE(held.tryLock());
    const std::optional<bool> saved = saveWithin(std::chrono::seconds(5), [&] { held.unlock(); });
    ASSERT_TRUE(saved) << "the save waited for the lock";
    EXPECT_FALSE(*saved);
    EXPECT_FALSE(QFileInfo::exists(storeFile));

    held.unlock();
    EXPECT_EQ(saveWithin(std::chrono::seconds(5)), std::optional<bool>(true));
    expectSameSettings(loadedFrom(storeFile), unusualSettings());
}

std::vector<std::string> namesIn(const QString& folder) {
    std::vector<std::string> names;
    for (const QString& name : QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries |
                                                      QDir::System | QDir::Hidden))
        names.push_back(name.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AbandonedSaveTest, ASaveRemovesTheTemporaryFilesOfSavesKilledOnTheirWay) {
    for (const char* name : {"Quilbo.conf.a1B2c3", "Quilbo.conf.ZZ9yx8", "Quilbo.conf.000000"})
        writeAll(storeFolder + '/' + name, "[Option]\nOpt001=5\n");
    // A copy the user made, names of other lengths, another file's and a folder: not ours.
    for (const char* name :
         {"Quilbo.conf.backup", "Quilbo.conf.a1B2c", "Quilbo.conf.a1B2c3d", "Other.conf.a1B2c3"})
        writeAll(storeFolder + '/' + name, "[Option]\nOpt001=5\n");
    ASSERT_TRUE(QDir(storeFolder).mkdir("Quilbo.conf.f0lder"));
    const std::vector<std::string> kept = {"Other.conf.a1B2c3",  "Quilbo.conf",
                                           "Quilbo.conf.a1B2c",  "Quilbo.conf.a1B2c3d",
                                           "Quilbo.conf.backup", "Quilbo.conf.f0lder"};

    EXPECT_TRUE(saveSettings(unusualSettings(), *usersStore()));
    EXPECT_EQ(namesIn(storeFolder), kept);
    expectSameSettings(loadedFrom(storeFile), unusualSettings());
}

TEST_F(AbandonedSaveTest, TheTemporaryFileOfASaveUnderWayIsLeftToIt) {
    QLockFile held(lockFile);
    ASSERT_TRUE(held.tryLock());
    writeAll(storeFolder + "/Quilbo.conf.a1B2c3", "[Option]\n");
    EXPECT_EQ(saveWithin(std::chrono::seconds(5), [&] { held.unlock(); }),
              std::optional<bool>(false));
    EXPECT_TRUE(QFileInfo::exists(storeFolder + "/Quilbo.conf.a1B2c3"));
}

#ifdef Q_OS_WIN
// A registry key of the tests' own, in the native form the user's store takes.
class RegistryStoreTest : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuilboTests"); }

    static QString location() {
        return "HKEY_CURRENT_USER\\Software\\QuilboTests\\" +
               QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    static SettingsRecord loaded() {
        QtSettingsStore store(location(), QSettings::NativeFormat);
        SettingsRecord settings;
        loadSettings(settings, store);
        return settings;
    }
    // Sets a value of the "Option" key straight through the registry.
    static void setValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        const std::wstring key =
            QString(location()).remove("HKEY_CURRENT_USER\\").toStdWString() + L"\\Option";
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }
};

TEST_F(RegistryStoreTest, SavedSettingsLoadBackAsTexts) {
    {
        QtSettingsStore store(location(), QSettings::NativeFormat);
        ASSERT_TRUE(saveSettings(unusualSettings(), store));
    }
    expectSameSettings(loaded(), unusualSettings());
}

TEST_F(RegistryStoreTest, TextsSetOutsideTheProgramAreRead) {
    const wchar_t odds[] = L"250";
    setValue(L"Opt101", REG_SZ, odds, sizeof odds);
    EXPECT_EQ(loaded().normalOdds, 250.0f);
}

TEST_F(RegistryStoreTest, ValuesOfAnotherTypeTakeTheFirstRunDefault) {
    const DWORD number = 250;
    const unsigned long long wide = 250;
    const BYTE bytes[] = {'2', '5', '0'};
    const wchar_t list[] = L"250\0"
                           L"300\0";
    const wchar_t word[] = L"yes please";
    setValue(L"Opt101", REG_DWORD, &number, sizeof number);
    setValue(L"Opt102", REG_QWORD, &wide, sizeof wide);
    setValue(L"Opt103", REG_BINARY, bytes, sizeof bytes);
    setValue(L"Opt104", REG_MULTI_SZ, list, sizeof list);
    setValue(L"Opt105", REG_SZ, word, sizeof word);
    setValue(L"Opt002", REG_DWORD, &number, sizeof number);
    expectFirstRunDefaults(loaded());
}
#endif

} // namespace
} // namespace quilbo
