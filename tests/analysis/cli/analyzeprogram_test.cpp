#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "fakes/csvreader.h"
#include "fakes/unreadablestores.h"

extern char** environ;

namespace quilbo {
namespace {

struct Finished {
    int status = -1;
    int signal = 0; // the signal that ended the program, if one did
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class Output { file, fullDisk, closed };

struct Streams {
    Output out = Output::file;
    bool errOnTerminal = false;
    // Sent once the progress bar shows on the terminal, a second into the run.
    std::optional<int> signalOnTheBar = std::nullopt;
    // The bytes a file of the program may hold: a write past them fails as on a full disk.
    std::optional<rlim_t> fileSizeLimit = std::nullopt;
};

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Runs quilbo-analyze with its own configuration folder, as a user would from a shell.
class AnalyzeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("quilbo-analyze-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home_ / "config");
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    void store(const std::string& text) { writeConfig("Quilbo/Quilbo.conf", text); }

    // A file under the configuration folder, where QSettings looks for the window's store.
    std::filesystem::path writeConfig(const std::filesystem::path& name, const std::string& text) {
        auto file = home_ / "config" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    Finished run(std::vector<std::string> arguments,
                 std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt,
                 Streams streams = {}, int interrupts = 1) {
        const std::string program = QUILBO_ANALYZE_PROGRAM;
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        std::vector<std::string> environment{"XDG_CONFIG_HOME=" + (home_ / "config").string(),
                                             "HOME=" + home_.string()};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (!text.starts_with("XDG_CONFIG_HOME=") && !text.starts_with("HOME="))
                environment.emplace_back(text);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        const std::string outFile = (home_ / "out").string();
        const std::string errFile = (home_ / "err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (streams.out == Output::file)
            posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        else if (streams.out == Output::fullDisk)
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        else
            posix_spawn_file_actions_addclose(&actions, 1);
        int terminal = -1;
        int terminalSide = -1;
        if (streams.errOnTerminal) {
            if (openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0) {
                ADD_FAILURE() << "no pseudo-terminal";
                return {};
            }
            posix_spawn_file_actions_adddup2(&actions, terminalSide, 2);
            posix_spawn_file_actions_addclose(&actions, terminal);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        // The program inherits the limit, and with SIGXFSZ ignored a write past it fails with
        // EFBIG instead of ending the program; both are this process's own again at once.
        rlimit ownLimit{};
        void (*ownAction)(int) = SIG_DFL;
        if (streams.fileSizeLimit) {
            getrlimit(RLIMIT_FSIZE, &ownLimit);
            const rlimit limit{*streams.fileSizeLimit, ownLimit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &limit);
            ownAction = std::signal(SIGXFSZ, SIG_IGN);
        }
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        if (streams.fileSizeLimit) {
            setrlimit(RLIMIT_FSIZE, &ownLimit);
            std::signal(SIGXFSZ, ownAction);
        }
        posix_spawn_file_actions_destroy(&actions);
        if (terminalSide >= 0)
            close(terminalSide);
        Finished finished;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return finished;
        }
        for (int i = 0; interruptAfter && i < interrupts; ++i) {
            std::this_thread::sleep_for(*interruptAfter);
            kill(child, SIGINT);
        }
        // Read while it runs: a terminal holds only so much unread.
        std::string fromTerminal;
        bool signalled = false;
        while (terminal >= 0) {
            char buffer[4096];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0)
                break; // EIO once the program has closed its side
            fromTerminal.append(buffer, static_cast<std::size_t>(got));
            if (streams.signalOnTheBar && !signalled && contains(fromTerminal, " plays")) {
                kill(child, *streams.signalOnTheBar);
                signalled = true;
            }
        }
        if (terminal >= 0)
            close(terminal);
        int status = 0;
        waitpid(child, &status, 0);
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        finished.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        finished.out = streams.out == Output::file ? contents(outFile) : "";
        finished.err = streams.errOnTerminal ? fromTerminal : contents(errFile);
        return finished;
    }

    static std::string contents(const std::string& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path home_;
};

TEST_F(AnalyzeProgramTest, ABadOptionEndsWithStatusTwoAndSaysWhy) {
    const Finished finished = run({"--plays", "abc"});
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err, "quilbo-analyze: --plays: \"abc\" is not a whole number from 1 to "
                            "10000000\nTry 'quilbo-analyze --help' for the options.\n");
}

TEST_F(AnalyzeProgramTest, HelpListsTheOptionsAndTheExitStatuses) {
    const Finished finished = run({"--help"});
    EXPECT_EQ(finished.status, 0);
    EXPECT_TRUE(contains(finished.out, "--normal-odds")) << finished.out;
    for (const char* status :
         {"\n  0    the report was written\n",
          "\n  1    the report, the machine file or the CSV file could not be written\n",
          "\n  2    an option was wrong\n", "\n  130  Ctrl+C stopped"})
        EXPECT_TRUE(contains(finished.out, status)) << status;
}

TEST_F(AnalyzeProgramTest, VersionSaysTheProgramsVersion) {
    const Finished finished = run({"--version"});
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.out, "quilbo-analyze " QUILBO_VERSION "\n");
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(run({"--version=2"}).status, 2);
}

TEST_F(AnalyzeProgramTest, AReportThatCannotBeWrittenEndsWithStatusOneAndSaysSo) {
    const Finished full = run({"--plays", "100", "--seed", "1"}, std::nullopt, {Output::fullDisk});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "quilbo-analyze: the report could not be written: No space left on "
                        "device\n");
    const Finished closed =
        run({"--plays", "100", "--seed", "1", "--json"}, std::nullopt, {Output::closed});
    EXPECT_EQ(closed.status, 1);
    EXPECT_TRUE(closed.err.starts_with("quilbo-analyze: the report could not be written"))
        << closed.err;
    EXPECT_EQ(run({"--help"}, std::nullopt, {Output::fullDisk}).status, 1);
}

TEST_F(AnalyzeProgramTest, TheCsvFileHoldsALinePerPlayThatReadsBack) {
    const std::string file = (home_ / "plays.csv").string();
    const Finished finished = run({"--plays", "300", "--seed", "5", "--json", "--csv", file});
    ASSERT_EQ(finished.status, 0) << finished.err;
    const std::string text = contents(file);
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF")) << text.substr(0, 40);
    const auto rows = testing::readCsv(std::string_view(text).substr(3));
    ASSERT_EQ(rows.size(), 301u);
    EXPECT_EQ(rows[0].front(), u8"遊戯番号");
    std::vector<std::int64_t> balances;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 6u) << i;
        EXPECT_EQ(rows[i][0], std::to_string(i - 1));
        EXPECT_EQ(rows[i][2], "2800");
        balances.push_back(std::stoll(rows[i][1]));
    }
    // The balances are the report's: its median is theirs.
    std::sort(balances.begin(), balances.end());
    const std::string median =
        "\"percent\": 50,\n        \"balance\": " + std::to_string(balances[149]) + "\n";
    EXPECT_TRUE(contains(finished.out, median)) << finished.out;

    const Finished full = run({"--plays", "10", "--csv", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "quilbo-analyze: the CSV file could not be written: No space left on device\n");
    EXPECT_EQ(run({"--plays", "10", "--csv", (home_ / "no such folder" / "a.csv").string()}).status,
              1);
}

TEST_F(AnalyzeProgramTest, ValuesTheSettingsCannotHoldAreNamedOnStderr) {
    const Finished finished = run({"--plays", "100", "--spins-per-1000", "18.5", "--payout",
                                   "1500.5", "--normal-odds", "319.7", "--lang", "en"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.err, "quilbo-analyze: --spins-per-1000: \"18.5\" is taken as 18\n"
                            "quilbo-analyze: --payout: \"1500.5\" is taken as 1500\n");
    EXPECT_TRUE(contains(finished.out, "1500 balls")) << finished.out;
}

TEST_F(AnalyzeProgramTest, ReadsTheSettingsTheWindowSaved) {
    store("[Option]\nOpt101=199.8\nOpt104=250\nOpt105=abc\n");
    const Finished finished = run({"--plays", "100", "--seed", "3", "--lang", "en"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_TRUE(contains(finished.out, "100 plays of 8 hours (2000 spins each), seed 3"))
        << finished.out;
    EXPECT_TRUE(contains(finished.out, "1/199.8")) << finished.out;
    EXPECT_TRUE(contains(finished.out, "2100 balls")) << finished.out; // the default for "abc"
}

TEST_F(AnalyzeProgramTest, OptionsOverTheStoredSettings) {
    store("[Option]\nOpt101=199.8\n");
    const Finished finished =
        run({"--plays", "100", "--normal-odds", "319.7", "--spins-per-1000", "18", "--json"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_TRUE(finished.out.starts_with("{\n")) << finished.out;
    EXPECT_TRUE(contains(finished.out, "\"normalOdds\": 319.7")) << finished.out;
    EXPECT_TRUE(contains(finished.out, "\"spinsPer1000Yen\": 18")) << finished.out;
}

TEST_F(AnalyzeProgramTest, TheSameSeedGivesTheSameFiguresOnOneAndOnEightThreads) {
    const auto figures = [this](const char* threads) {
        std::string out =
            run({"--plays", "3000", "--seed", "42", "--json", "--threads", threads}).out;
        // Only the thread count and the time of the run may differ.
        std::string kept;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (!contains(line, "\"threads\"") && !contains(line, "\"seconds\""))
                kept += line + "\n";
        return kept;
    };
    const std::string one = figures("1");
    EXPECT_TRUE(contains(one, "\"playsDone\": 3000")) << one;
    EXPECT_EQ(figures("8"), one);
}

TEST_F(AnalyzeProgramTest, CtrlCStopsTheRunAndReportsThePlaysDone) {
    const Finished finished =
        run({"--plays", "10000000", "--hours", "1000", "--threads", "2", "--lang", "en"},
            std::chrono::milliseconds(1800));
    EXPECT_EQ(finished.status, 130) << finished.err;
    EXPECT_TRUE(contains(finished.out, "interrupted: the result of ")) << finished.out;
    EXPECT_TRUE(contains(finished.out, " of 10000000 plays")) << finished.out;
    // Not a terminal: no bar in a log.
    EXPECT_EQ(finished.err, "");
}

struct StoppedRun {
    const char* name;
    std::vector<std::string> arguments;
    int signal;
    int status;
};

void PrintTo(const StoppedRun& run, std::ostream* out) {
    *out << run.name;
}

class StoppedRunTest : public AnalyzeProgramTest,
                       public ::testing::WithParamInterface<StoppedRun> {};

// Ctrl+C and a kill end the run of either kind with the plays done reported, each with the
// status a shell gives a program the signal ended.
TEST_P(StoppedRunTest, ReportsThePlaysDoneWithTheSignalsStatus) {
    const StoppedRun& stopped = GetParam();
    std::vector<std::string> arguments = stopped.arguments;
    for (const char* common :
         {"--plays", "10000000", "--hours", "1000", "--threads", "2", "--lang", "en"})
        arguments.emplace_back(common);
    const Finished finished = run(arguments, std::nullopt, {Output::file, true, stopped.signal});
    EXPECT_EQ(finished.signal, 0);
    EXPECT_EQ(finished.status, stopped.status) << finished.err;
    EXPECT_TRUE(contains(finished.out, "interrupted: the result of ")) << finished.out;
    EXPECT_TRUE(contains(finished.out, " of 10000000 plays")) << finished.out;
}

const std::string loopKakuhen = QUILBO_MACHINES_DIR "/loop-kakuhen.json";

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedRunTest,
    ::testing::Values(StoppedRun{"OptionsCtrlC", {}, SIGINT, 130},
                      StoppedRun{"OptionsKill", {}, SIGTERM, 143},
                      StoppedRun{"MachineCtrlC", {"--machine", loopKakuhen}, SIGINT, 130},
                      StoppedRun{"MachineKill", {"--machine", loopKakuhen}, SIGTERM, 143}),
    [](const auto& info) { return std::string(info.param.name); });

struct CommandLine {
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

// A script that gives an option twice learns which, whatever the two values were; machine
// files alone are given again, to be set side by side.
TEST_F(AnalyzeProgramTest, AnOptionGivenTwiceIsRefusedByName) {
    const auto refused = [](const std::string& message) {
        return "quilbo-analyze: " + message + "\nTry 'quilbo-analyze --help' for the options.\n";
    };
    const std::string stWithJitan = QUILBO_MACHINES_DIR "/st-with-jitan.json";
    const std::vector<CommandLine> cases{
        {{"--plays", "10", "--plays", "20"},
         2,
         refused("--plays is given more than once (\"10\", \"20\")")},
        {{"--seed=1", "--hours", "2", "--seed", "1"},
         2,
         refused("--seed is given more than once (\"1\", \"1\")")},
        {{"--lang", "en", "--lang", "ja", "--lang", "en"},
         2,
         refused("--lang is given more than once (\"en\", \"ja\", \"en\")")},
        // The repeat is named before a value that is wrong in itself.
        {{"--normal-odds", "300", "--normal-odds", "abc"},
         2,
         refused("--normal-odds is given more than once (\"300\", \"abc\")")},
        {{"--csv", "a.csv", "--json", "--csv", "b.csv"},
         2,
         refused("--csv is given more than once (\"a.csv\", \"b.csv\")")},
        {{"--settings", "a.ini", "--settings", "b.ini"},
         2,
         refused("--settings is given more than once (\"a.ini\", \"b.ini\")")},
        {{"--json", "--plays", "10", "--json"}, 2, refused("--json is given more than once")},
        {{"--quiet", "--quiet"}, 2, refused("--quiet is given more than once")},
        {{"--machine", loopKakuhen, "--machine", stWithJitan, "--machine", loopKakuhen, "--plays",
          "10", "--hours", "1", "--seed", "1", "--threads", "1"},
         0,
         ""},
    };
    for (const CommandLine& tried : cases) {
        const Finished finished = run(tried.arguments);
        EXPECT_EQ(finished.status, tried.status) << tried.err;
        EXPECT_EQ(finished.err, tried.err);
        EXPECT_EQ(finished.out.empty(), tried.status != 0) << finished.out;
    }
}

TEST_F(AnalyzeProgramTest, OutputTakesTheReportOrTheMachineFileInsteadOfStandardOutput) {
    const std::string file = (home_ / "report.json").string();
    std::ofstream(file) << "the old report\n";
    const Finished report = run({"--plays", "100", "--seed", "5", "--json", "--output", file});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out, "");
    const std::string json = contents(file);
    EXPECT_TRUE(json.starts_with("{\n")) << json;
    EXPECT_TRUE(contains(json, "\"playsDone\": 100")) << json;

    const std::string machineFile = (home_ / "mine.json").string();
    const Finished machine = run({"--write-machine", "--output", machineFile});
    ASSERT_EQ(machine.status, 0) << machine.err;
    EXPECT_EQ(machine.out, "");
    EXPECT_EQ(contents(machineFile), run({"--write-machine"}).out);
}

struct KeptFile {
    const char* name;
    std::vector<std::string> arguments; // "FILE" stands for the file written
    rlim_t limit;                       // too small for the new file, not for the rest
    std::string err;
};

void PrintTo(const KeptFile& kept, std::ostream* out) {
    *out << kept.name;
}

class KeptFileTest : public AnalyzeProgramTest, public ::testing::WithParamInterface<KeptFile> {};

// A write that fails half-way, as a full disk does, leaves the file that was there whole, says
// why and ends with status 1, whichever file the command line was writing.
TEST_P(KeptFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
    const KeptFile& kept = GetParam();
    const auto file = home_ / "kept";
    const std::string old = "the file that was there\n";
    std::ofstream(file) << old;
    std::vector<std::string> arguments = kept.arguments;
    std::replace(arguments.begin(), arguments.end(), std::string("FILE"), file.string());
    Streams streams;
    streams.fileSizeLimit = kept.limit;
    const Finished finished = run(arguments, std::nullopt, streams);
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, kept.err);
    EXPECT_EQ(contents(file.string()), old);
    // Nothing left beside it: no temporary file, no part of the new one.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(home_))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"config", "err", "kept", "out"}));
}

const std::string tooLarge = ": File too large\n";

INSTANTIATE_TEST_SUITE_P(
    Files, KeptFileTest,
    ::testing::Values(KeptFile{"TextReport",
                               {"--plays", "200", "--seed", "1", "--output", "FILE"},
                               512,
                               "quilbo-analyze: the report could not be written" + tooLarge},
                      KeptFile{"JsonReport",
                               {"--plays", "200", "--seed", "1", "--json", "--output", "FILE"},
                               512,
                               "quilbo-analyze: the report could not be written" + tooLarge},
                      KeptFile{"MachinesReport",
                               {"--machine", loopKakuhen, "--plays", "20", "--hours", "1", "--seed",
                                "1", "--output", "FILE"},
                               512,
                               "quilbo-analyze: the report could not be written" + tooLarge},
                      KeptFile{"MachineFile",
                               {"--write-machine", "--output", "FILE"},
                               512,
                               "quilbo-analyze: the machine file could not be written" + tooLarge},
                      // The report on standard output fits; the CSV file of 2000 plays does not.
                      KeptFile{"Csv",
                               {"--plays", "2000", "--seed", "1", "--csv", "FILE"},
                               20'000,
                               "quilbo-analyze: the CSV file could not be written" + tooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyzeProgramTest, TheProgressBarIsDrawnOnATerminalUnlessQuiet) {
    const std::vector<std::string> longRun{"--plays", "10000000",  "--hours",
                                           "1000",    "--threads", "2"};
    const Finished shown = run(longRun, std::chrono::milliseconds(1800), {Output::file, true});
    EXPECT_EQ(shown.status, 130);
    // The bar shows after the first second and is cleared at the end.
    EXPECT_TRUE(contains(shown.err, " / 10000000 plays")) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\r")) << shown.err;

    std::vector<std::string> quiet = longRun;
    quiet.emplace_back("--quiet");
    const Finished hidden = run(quiet, std::chrono::milliseconds(1800), {Output::file, true});
    EXPECT_EQ(hidden.status, 130);
    EXPECT_EQ(hidden.err, "");
}

TEST_F(AnalyzeProgramTest, ASecondCtrlCEndsTheProgramAtOnce) {
    // Plays of a second or more spin by spin: the first Ctrl+C waits for them to end.
    const Finished finished = run(
        {"--plays", "100", "--hours", "285000", "--spin-by-spin", "--threads", "2", "--lang", "en"},
        std::chrono::milliseconds(300), {}, 2);
    EXPECT_EQ(finished.signal, SIGINT) << finished.status;
    EXPECT_EQ(finished.out, "");
}

TEST_F(AnalyzeProgramTest, ReadsTheStoreAsTheWindowDoes) {
    store("\xef\xbb\xbf[Option]\nOpt101=200 ; by hand\n");
    const Finished finished = run({"--plays", "100", "--seed", "3", "--lang", "en"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_TRUE(contains(finished.out, "1/200 ")) << finished.out;
}

class UnreadableStoreProgramTest : public AnalyzeProgramTest,
                                   public ::testing::WithParamInterface<testing::UnreadableStore> {
};

TEST_P(UnreadableStoreProgramTest, RunsOnTheFirstRunSettingsWithANoteAndLeavesTheStoreAlone) {
    if (GetParam().needsUnprivilegedUser && testing::runsAsSuperuser())
        GTEST_SKIP() << "the superuser reads through file permissions";
    const auto storeFile = writeConfig("Quilbo/Quilbo.conf", "");
    std::filesystem::remove(storeFile);
    ASSERT_TRUE(GetParam().make(storeFile));
    const std::vector<std::string> before = testing::snapshotOf(storeFile.parent_path());

    const Finished finished = run({"--plays", "10", "--seed", "3", "--lang", "en"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.err, "quilbo-analyze: \"" + storeFile.string() +
                                "\" cannot be read; the first-run settings are used\n");
    EXPECT_TRUE(contains(finished.out, "1/315.5 ")) << finished.out;
    EXPECT_EQ(testing::snapshotOf(storeFile.parent_path()), before);
    std::filesystem::permissions(storeFile, std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Stores, UnreadableStoreProgramTest,
                         ::testing::ValuesIn(testing::unreadableStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyzeProgramTest, SettingsFileTakesThePlaceOfTheStore) {
    store("[Option]\nOpt101=199.8\n");
    const auto file = writeConfig("elsewhere/machine.ini", "[Option]\nOpt101=250\n");
    const Finished finished =
        run({"--plays", "100", "--seed", "3", "--lang", "en", "--settings", file.string()});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_TRUE(contains(finished.out, "1/250 ")) << finished.out;
    EXPECT_FALSE(contains(finished.out, "199.8")) << finished.out;
}

TEST_F(AnalyzeProgramTest, AMissingSettingsFileEndsWithStatusTwo) {
    const Finished finished = run({"--settings", (home_ / "missing.ini").string()});
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_TRUE(contains(finished.err, "missing.ini\" cannot be read")) << finished.err;
}

} // namespace
} // namespace quilbo
