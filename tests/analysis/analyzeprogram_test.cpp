#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace quilbo {
namespace {

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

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

    void store(const std::string& text) {
        std::filesystem::create_directories(home_ / "config" / "Quilbo");
        std::ofstream(home_ / "config" / "Quilbo" / "Quilbo.conf") << text;
    }

    Finished run(std::vector<std::string> arguments,
                 std::optional<std::chrono::milliseconds> interruptAfter = std::nullopt) {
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
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Finished finished;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return finished;
        }
        if (interruptAfter) {
            std::this_thread::sleep_for(*interruptAfter);
            kill(child, SIGINT);
        }
        int status = 0;
        waitpid(child, &status, 0);
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        finished.out = contents(outFile);
        finished.err = contents(errFile);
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

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

TEST_F(AnalyzeProgramTest, ABadOptionEndsWithStatusTwoAndSaysWhy) {
    const Finished finished = run({"--plays", "abc"});
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err, "quilbo-analyze: --plays: \"abc\" is not a whole number from 1 to "
                            "10000000\nTry 'quilbo-analyze --help' for the options.\n");
}

TEST_F(AnalyzeProgramTest, HelpListsTheOptions) {
    const Finished finished = run({"--help"});
    EXPECT_EQ(finished.status, 0);
    EXPECT_TRUE(contains(finished.out, "--normal-odds")) << finished.out;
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
    // The bar shows after the first second and is cleared at the end.
    EXPECT_TRUE(contains(finished.err, " / 10000000 plays")) << finished.err;
    EXPECT_TRUE(finished.err.ends_with("\r")) << finished.err;
}

} // namespace
} // namespace quilbo
