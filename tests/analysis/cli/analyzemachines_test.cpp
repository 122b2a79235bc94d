#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/machinefile/statemachinefile.h"

namespace quilbo {
namespace {

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// quilbo-analyze on machine files, with a configuration folder of its own.
class AnalyzeMachines : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() /
                ("quilbo-machines-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(home_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::string file(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = home_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string preset(const std::string& name) {
        return std::string(QUILBO_MACHINES_DIR) + "/" + name;
    }

    // Today's presets as files of version 1.
    static std::string firstVersion(const std::string& name) {
        return std::string(QUILBO_MACHINES1_DIR) + "/" + name;
    }

    Finished run(const std::vector<std::string>& arguments) const {
        std::string command = "HOME='" + home_.string() + "' XDG_CONFIG_HOME='" + home_.string() +
                              "' '" + QUILBO_ANALYZE_PROGRAM + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " > '" + (home_ / "out").string() + "' 2> '" + (home_ / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out"), read("err")};
    }

private:
    std::string read(const std::string& name) const {
        std::ifstream in(home_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path home_;
};

TEST_F(AnalyzeMachines, SetsThePresetsSideBySide) {
    const Finished done =
        run({"--machine", preset("loop-kakuhen.json"), "--machine", preset("st-with-jitan.json"),
             "--machine", preset("light-with-yutime.json"), "--plays", "300", "--seed", "3",
             "--threads", "2", "--lang", "en"});
    ASSERT_EQ(done.status, 0) << done.err;
    for (const char* part :
         {"[1] Loop kakuhen 1/319.7", "[2] ST 1/199.8", "[3] Light 1/99.9", "\nExact and simulated",
          "\nValue of one play", "\nBy state, where the money is made: [2]",
          "after 100 spins, to normal", "\n  yu-time   1/99.90   on        after 379 spins",
          "\nBorder by exchange rate, spins per 1000 yen: [3]", "\n  28.0 ",
          "\nYen by start spin: [3]", "\n  break-even start spin ", "\n  250 ", "\n  500 "})
        EXPECT_NE(done.out.find(part), std::string::npos) << part;
    EXPECT_EQ(done.err, "");
    // The same seed gives the same figures on another number of threads.
    Finished again =
        run({"--machine", preset("loop-kakuhen.json"), "--machine", preset("st-with-jitan.json"),
             "--machine", preset("light-with-yutime.json"), "--plays", "300", "--seed", "3",
             "--threads", "5", "--lang", "en"});
    const auto withoutRunLine = [](std::string text) {
        return text.erase(0, text.find("\n  [1]"));
    };
    EXPECT_EQ(withoutRunLine(again.out), withoutRunLine(done.out));
}

// In English every word is English, but the machines' own names; and every row has a figure
// after its label.
TEST_F(AnalyzeMachines, TheEnglishReportHasNoJapaneseAndNoEmptyRows) {
    std::vector<std::string> everyPreset;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR))
        everyPreset.push_back(entry.path().string());
    std::sort(everyPreset.begin(), everyPreset.end());
    const std::vector<std::vector<std::string>> machineSets{everyPreset,
                                                            {preset("st-with-jitan.json")}};
    for (const auto& machines : machineSets) {
        std::vector<std::string> arguments{"--plays", "100", "--seed", "2", "--lang", "en"};
        for (const std::string& machine : machines)
            arguments.insert(arguments.end(), {"--machine", machine});
        const Finished done = run(arguments);
        ASSERT_EQ(done.status, 0) << done.err;
        std::istringstream lines(done.out);
        bool underHeadings = false;
        for (std::string line; std::getline(lines, line);) {
            // A machine's name follows its number.
            if (const auto tag = line.find("] "); tag != std::string::npos)
                line.erase(tag);
            // The kana and kanji lie in U+3000 to U+9FFF, led in UTF-8 by the bytes E3 to E9.
            EXPECT_EQ(std::count_if(line.begin(), line.end(),
                                    [](char c) {
                                        const auto byte = static_cast<unsigned char>(c);
                                        return byte >= 0xE3 && byte <= 0xE9;
                                    }),
                      0)
                << line;
            underHeadings = underHeadings || line.empty();
            // Below the run's lines, each row is a label and at least one figure, two spaces
            // or more apart.
            if (underHeadings && line.starts_with("  ")) {
                const std::string row = line.substr(2);
                EXPECT_FALSE(row.starts_with(' ')) << "a row without a label: " << line;
                EXPECT_NE(row.find("  "), std::string::npos) << "an empty row: " << line;
                EXPECT_NE(row.back(), ' ') << line;
            }
        }
        EXPECT_EQ(done.out.find("yu-time reached") == std::string::npos, machines.size() == 1);
    }
}

// A file of version 1 is the machine its file of version 2 describes: the same figures, exact
// and simulated, with the same seed. Only the name differs, the first version's having one.
TEST_F(AnalyzeMachines, AFileOfVersion1GivesTheReportOfItsVersion2) {
    const auto withoutNames = [](const std::string& report) {
        std::istringstream lines(report);
        std::string text;
        for (std::string line; std::getline(lines, line);)
            text += line.substr(0, line.find("] ")) + "\n";
        return text.erase(0, text.find("\n  [1]"));
    };
    for (const char* machine :
         {"loop-kakuhen.json", "st-with-jitan.json", "light-with-yutime.json"}) {
        const std::vector<std::string> run{"--plays", "500", "--seed", "9", "--lang", "en"};
        std::vector<std::string> first = run;
        first.insert(first.end(), {"--machine", firstVersion(machine)});
        std::vector<std::string> second = run;
        second.insert(second.end(), {"--machine", preset(machine)});
        const Finished one = this->run(first);
        const Finished two = this->run(second);
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(two.status, 0) << two.err;
        EXPECT_EQ(withoutNames(one.out), withoutNames(two.out)) << machine;
    }
}

TEST_F(AnalyzeMachines, ABadFileIsNamedWithItsFieldAndNothingIsAnalysed) {
    const std::string bad = file("bad.json", R"({ "schema": "quilbo-machine/1" })");
    const Finished done = run({"--machine", preset("loop-kakuhen.json"), "--machine", bad});
    EXPECT_EQ(done.status, 2);
    EXPECT_EQ(done.out, "");
    EXPECT_EQ(done.err, "quilbo-analyze: " + bad + ": name: is missing\n");

    const Finished missing =
        run({"--machine", (std::filesystem::path(bad).parent_path() / "none.json").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.json: cannot be read"), std::string::npos);
}

// Checked before they are opened: a named pipe with no writer would hold the open for ever.
TEST_F(AnalyzeMachines, APathThatHoldsNoFileSaysWhatItHolds) {
    const std::filesystem::path folder =
        std::filesystem::path(file("empty.json", "")).parent_path();
    const std::filesystem::path pipe = folder / "pipe.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> cases{
        {folder.string(), "is a folder"},
        {pipe.string(), "is not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        const Finished done = run({"--machine", preset("loop-kakuhen.json"), "--machine", path});
        EXPECT_EQ(done.status, 2) << reason;
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(done.err, "quilbo-analyze: " + path + ": " + reason + "\n");
    }
}

TEST_F(AnalyzeMachines, GivesTheComparisonAsJson) {
    const Finished done = run({"--machine", preset("st-with-jitan.json"), "--machine",
                               preset("light-with-yutime.json"), "--plays", "100", "--json"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_TRUE(done.out.starts_with("{\n  \"schema\": \"quilbo-analyze-report/2\","))
        << done.out.substr(0, 80);
    EXPECT_NE(done.out.find("\"englishName\": \"Light 1/99.9, ST 50, yu-time after 250 spins\""),
              std::string::npos);
    // The ST machine's table runs to 500 by 50, the light one's to its count of 250 by 10.
    for (const char* part : {"\"valueByStartSpin\": {\n", "\"startSpins\": 500,",
                             "\"startSpins\": 240,", "\"startSpins\": 250,"})
        EXPECT_NE(done.out.find(part), std::string::npos) << part;
}

TEST_F(AnalyzeMachines, TheBorderTableTakesEachShopsBuyPrice) {
    std::ifstream in(preset("st-with-jitan.json"), std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    std::string oneYen = original.str();
    for (const auto& [from, to] :
         {std::pair{R"("buyPrice": 4)", R"("buyPrice": 1)"},
          std::pair{R"("spinsPer1000Yen": 18)", R"("spinsPer1000Yen": 72)"}}) {
        ASSERT_NE(oneYen.find(from), std::string::npos) << from;
        oneYen.replace(oneYen.find(from), std::string(from).size(), to);
    }
    const std::vector<std::string> machines{"--machine", preset("st-with-jitan.json"),
                                            "--machine", file("one-yen.json", oneYen),
                                            "--plays",   "50"};
    std::vector<std::string> text = machines;
    text.insert(text.end(), {"--lang", "en"});
    const Finished done = run(text);
    ASSERT_EQ(done.status, 0) << done.err;
    // Each shop's rates are in proportion to its buy price, with their sell prices.
    for (const char* label : {"\n  25.0 (1:1)          4.00 ", "\n  28.0                3.57 ",
                              "\n  100 (1:1)           1.00 ", "\n  112                 0.893 ",
                              "\n  160                 0.625 "})
        EXPECT_NE(done.out.find(label), std::string::npos) << label << "\n" << done.out;
    std::vector<std::string> json = machines;
    json.emplace_back("--json");
    const Finished asJson = run(json);
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    for (const char* rate : {R"("ballsPer100Yen": 28.0,)", R"("ballsPer100Yen": 112.0,)",
                             R"("ballsPer100Yen": 160.0,)"})
        EXPECT_NE(asJson.out.find(rate), std::string::npos) << rate;
}

TEST_F(AnalyzeMachines, RefusesTheOptionsForTheOptionsMachineOnly) {
    const Finished done = run({"--machine", preset("loop-kakuhen.json"), "--spin-by-spin"});
    EXPECT_EQ(done.status, 2);
    EXPECT_NE(done.err.find("--machine: --spin-by-spin is for the options' machine only"),
              std::string::npos)
        << done.err;
}

// With machine files --csv holds the report's tables, machine after machine.
TEST_F(AnalyzeMachines, WritesTheTablesOfTheReportAsCsv) {
    const std::string csv = file("tables.csv", "");
    const Finished done = run({"--machine", preset("st-with-jitan.json"), "--machine",
                               preset("light-with-yutime.json"), "--plays", "50", "--csv", csv});
    ASSERT_EQ(done.status, 0) << done.err;
    std::ifstream in(csv, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string tables = text.str();
    EXPECT_TRUE(tables.starts_with("\xEF\xBB\xBF[1] ライトミドル")) << tables.substr(0, 40);
    for (const char* part :
         {"\r\n\r\n[2] 甘デジ 1/99.9 ST 50回 遊タイム250回\r\n",
          "\r\n状態ごとの内訳（どこで稼ぐか）\r\n", "\r\n回転数別期待値（円）\r\n",
          "\r\n回転数,最初の連チャンが終わるまで,8 時間,初当たりまでの回転数\r\n", "\r\n250,"})
        EXPECT_NE(tables.find(part), std::string::npos) << part;
}

TEST_F(AnalyzeMachines, WritesTheOptionsMachineAsAFileItReadsBack) {
    const Finished done = run({"--write-machine", "--normal-odds", "199.5", "--payout", "1500"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_TRUE(done.out.starts_with("{\n  \"schema\": \"quilbo-machine/2\","))
        << done.out.substr(0, 80);
    const StateMachineFileResult read = readStateMachineFile(done.out);
    ASSERT_TRUE(std::holds_alternative<MachineDocument>(read))
        << std::get<MachineFileError>(read).message();
    const MachineDocument& document = std::get<MachineDocument>(read);
    // The options' prices are singles: written as the decimals given, not widened to doubles.
    EXPECT_NE(done.out.find("\"sellPrice\": 2.3,"), std::string::npos) << done.out;
    EXPECT_EQ(document.shop.sellPrice, 2.3);
    const MachineState& normal = document.machine.states.at(0);
    EXPECT_EQ(normal.odds, 199.5);
    EXPECT_EQ(normal.hits.at(0).balls, 1500);
    EXPECT_EQ(document.machine.states.at(static_cast<std::size_t>(normal.hits.at(0).next)).name,
              "確変");
    const Finished analysed = run({"--machine", file("options.json", done.out), "--plays", "50"});
    EXPECT_EQ(analysed.status, 0) << analysed.err;
}

} // namespace
} // namespace quilbo
