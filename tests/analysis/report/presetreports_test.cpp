#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/report/reportcsv.h"
#include "analysis/report/reporttext.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

using testing::documentIn;
using testing::presetName;

constexpr std::int64_t plays = 4000;
const ReportRun run{plays, 8, 41, 4, 0};

MachineReport reportOf(const std::filesystem::path& file) {
    MachineDocument document = documentIn(file);
    ExactFigures exact = exactFigures(document.machine, document.shop);
    RunFigures simulated = runFigures(
        runStatePlays({document.machine, document.shop, run.plays, run.hours, run.seed, 4}),
        document.machine, 4);
    return {std::move(document), std::move(exact), std::move(simulated)};
}

class PresetReport : public ::testing::TestWithParam<std::filesystem::path> {};

// Every preset is analysed exactly and by its plays, and each simulated figure lies within
// four standard errors of the exact one.
TEST_P(PresetReport, SimulatedFiguresAgreeWithTheExactOnes) {
    const MachineReport report = reportOf(GetParam());
    ASSERT_TRUE(report.exact.exists);
    ASSERT_EQ(report.simulated.plays, plays);
    const auto expectNear = [](const std::string& what, double exact, const Estimate& simulated) {
        ASSERT_TRUE(simulated.known()) << what;
        EXPECT_LE(std::fabs(simulated.value - exact), 4 * simulated.standardError + 1e-12)
            << what << ": exact " << exact << ", simulated " << simulated.value << " ± "
            << simulated.standardError;
    };
    const ExactFigures& exact = report.exact;
    const RunFigures& simulated = report.simulated;
    expectNear("hits per first hit", exact.hitsPerFirstHit, simulated.hitsPerFirstHit);
    expectNear("mean chain", exact.chain.meanLength, simulated.meanChainLength);
    for (std::size_t length = 1; length <= 3; ++length)
        expectNear("chains of " + std::to_string(length), exact.chain.share.at(length - 1),
                   simulated.chainLengthShare.at(length));
    expectNear("net balls per chain", exact.chain.netBalls, simulated.netBallsPerFirstHit);
    expectNear("spins per first hit", exact.spinsPerFirstHit, simulated.spinsPerFirstHit);
    expectNear("balls per spin", exact.ballsPerSpin, simulated.ballsPerSpin);
    expectNear("spins per hour", exact.spinsPerHour, simulated.spinsPerHour);
    expectNear("yen per spin", exact.yenPerSpin, simulated.yenPerSpin);
    expectNear("yen per hour", exact.yenPerHour, simulated.yenPerHour);
    if (exact.yuTimeReached)
        expectNear("遊タイム reached", *exact.yuTimeReached, simulated.yuTimeReached);
    for (std::size_t state = 0; state < exact.states.size(); ++state)
        if (const auto& chance = exact.states[state].stayHitChance;
            chance && simulated.stayHitChance.at(state).known())
            expectNear(report.document.machine.states[state].englishName + " stays' hits", *chance,
                       simulated.stayHitChance[state]);
}

// In English every word is English but the machine's own name; every row below the run's
// lines is a label with a figure, and every state, border rate and start counter has its row.
TEST_P(PresetReport, TheEnglishReportHasEveryRowAndNoJapanese) {
    const MachineReport report = reportOf(GetParam());
    const std::string text = machineReportText({report}, run, ReportLanguage::english);
    std::istringstream lines(text);
    bool underHeadings = false;
    std::size_t rows = 0;
    for (std::string line; std::getline(lines, line);) {
        if (const auto tag = line.find("] "); tag != std::string::npos)
            line.erase(tag);
        // The kana and kanji lie in U+3000 to U+9FFF, led in UTF-8 by the bytes E3 to E9.
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0xE3 && byte <= 0xE9;
        })) << line;
        underHeadings = underHeadings || line.empty();
        if (underHeadings && line.starts_with("  ")) {
            ++rows;
            const std::string row = line.substr(2);
            EXPECT_FALSE(row.starts_with(' ')) << "a row without a label: " << line;
            EXPECT_NE(row.find("  "), std::string::npos) << "an empty row: " << line;
        }
    }
    // The machine's 6, figures' 13 at least, the play's 9, the shop's border 3, the states
    // under their heads, the border's 5 and the start table's break-even and counters.
    const std::size_t expected = 6 + 13 + 9 + 3 + report.document.machine.states.size() + 1 +
                                 borderRatesAt4Yen.size() + 1 + 2 +
                                 report.exact.byStartSpin.tableCounters.size();
    EXPECT_GE(rows, expected) << text;
}

std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.push_back(std::exchange(field, {}));
        else
            field += c;
    }
    fields.push_back(field);
    return fields;
}

// The tables as CSV give the exact figures in full, a row for each state, border rate and
// start counter.
TEST_P(PresetReport, TheCsvHoldsEveryTableWithItsFiguresInFull) {
    const MachineReport report = reportOf(GetParam());
    const std::string csv = machineReportCsv({report}, ReportLanguage::english);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    ASSERT_TRUE(csv.ends_with("\r\n"));
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::vector<std::string>> lines;
    for (std::size_t at = 3; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = csv.substr(at, end - at);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        lines.push_back(csvFields(line));
        rows.emplace(lines.back().front(), lines.back());
        at = end + 2;
    }
    const auto exactOf = [&](const std::string& label) {
        const auto row = rows.find(label);
        return row == rows.end() || row->second.size() < 2 ? std::string("(none)") : row->second[1];
    };
    const auto full = [](double value) {
        std::ostringstream text;
        text << std::setprecision(17) << value;
        return std::stod(text.str());
    };
    EXPECT_EQ(lines.front().front(), "[1] " + report.document.machine.englishName);
    const ExactFigures& exact = report.exact;
    for (const auto& [label, value] : {std::pair{"hits per first hit", exact.hitsPerFirstHit},
                                       {"spins per first hit", exact.spinsPerFirstHit},
                                       {"net balls per first hit", exact.chain.netBalls},
                                       {"yen per hour", exact.yenPerHour}})
        EXPECT_EQ(std::stod(exactOf(label)), full(value)) << label;
    const auto after = [&](const std::string& heading) {
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const auto& line) { return line.front() == heading; });
        EXPECT_NE(at, lines.end()) << heading;
        return at == lines.end() ? 0 : static_cast<std::size_t>(at - lines.begin()) + 2;
    };
    const std::size_t states = after("By state, where the money is made");
    for (std::size_t s = 0; s < report.document.machine.states.size(); ++s)
        EXPECT_EQ(lines.at(states + s).front(), report.document.machine.states[s].englishName);
    const std::size_t border = after("Border by exchange rate, spins per 1000 yen");
    for (std::size_t rate = 0; rate < exact.border.size(); ++rate)
        EXPECT_EQ(std::stod(lines.at(border + rate).at(2)),
                  full(*exact.border[rate].breakEven.cash));
    const std::size_t starts = after("Yen by start spin") + 1;
    EXPECT_EQ(lines.at(starts - 1).at(2), "over 8 hours");
    const std::vector<std::int64_t>& counters = exact.byStartSpin.tableCounters;
    ASSERT_EQ(lines.size(), starts + counters.size());
    ASSERT_EQ(exact.byStartSpin.yenForHours.size(), counters.size());
    for (std::size_t i = 0; i < counters.size(); ++i) {
        EXPECT_EQ(lines[starts + i].front(), std::to_string(counters[i]));
        EXPECT_EQ(std::stod(lines[starts + i].at(2)), full(exact.byStartSpin.yenForHours[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetReport,
                         ::testing::ValuesIn(testing::machineFilesIn({QUILBO_PRESETS_DIR})),
                         presetName);

} // namespace
} // namespace quilbo
