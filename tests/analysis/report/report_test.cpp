#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "analysis/report/analysisreport.h"
#include "analysis/report/csvtables.h"
#include "analysis/report/reportlines.h"
#include "analysis/report/textreport.h"
#include "analysis/simulate/checkpoints.h"
#include "fakes/csvreader.h"
#include "fakes/smallreport.h"
#include "text/numbertext.h"

namespace quilbo {
namespace {

using testing::reportOf;
using testing::smallRun;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::string lineStartingWith(const std::string& text, const std::string& start) {
    for (const std::string& line : lines(text))
        if (line.starts_with(start))
            return line;
    return "<no line starting with " + start + ">";
}

TEST(TextReport, SpeaksJapaneseWithTheWindowsWords) {
    const std::string text = textReport(reportOf(smallRun(ReportLanguage::japanese), 2));
    EXPECT_TRUE(text.starts_with(
        u8"Quilbo 遊戯分析\n"
        u8"  400 遊戯 × 8 時間 (1遊戯 2800 回転)、シード 7、2 スレッド、0.25 秒\n"));
    EXPECT_EQ(
        lineStartingWith(text, u8"  通常時当たり確率"),
        u8"  通常時当たり確率                      1/315.5                   (抽選は 1/315.5)");
    EXPECT_EQ(lineStartingWith(text, u8"  確変時当たり確率"),
              u8"  確変時当たり確率                      1/67.1                    (抽選は 1/67)");
    EXPECT_EQ(lineStartingWith(text, u8"  千円あたり回転数"),
              u8"  千円あたり回転数                      22                        (1回転 11 "
              u8"個、千円で 250 個)");
    // The model's own figures stand under its heading, the exact column.
    EXPECT_EQ(lineStartingWith(text, u8"  長期の1回転あたり差玉"),
              u8"  長期の1回転あたり差玉 (個)                                      1.382");
    EXPECT_EQ(lineStartingWith(text, u8"  ボーダー (持ち玉"),
              u8"  ボーダー (持ち玉が増減しない)                                   千円あたり "
              u8"19.72 回転");
    EXPECT_EQ(lineStartingWith(text, u8"  ボーダー (現金"),
              u8"  ボーダー (現金投資、売却単価で換金)                             千円あたり "
              u8"34.3 回転");
    for (const char* label : {u8"最終収支 (円)", u8"勝率 (収支がプラス)", u8"最低", u8"中央値",
                              u8"95% 点", u8"最高", u8"当たり率 通常時", u8"平均連チャン数",
                              u8"11 連以上", u8"1500 回転以上", u8"初当たりから次の初当たりまで"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
}

TEST(TextReport, SpeaksEnglishWhenAsked) {
    const std::string text = textReport(reportOf(smallRun(ReportLanguage::english), 2));
    EXPECT_TRUE(text.starts_with("Quilbo play analysis\n"
                                 "  400 plays of 8 hours (2800 spins each), seed 7, 2 threads, "
                                 "0.25 s\n"));
    const std::string kakuhen = lineStartingWith(text, "  hit rate in kakuhen mode");
    EXPECT_TRUE(kakuhen.ends_with(" 1/67.0")) << kakuhen;
    EXPECT_EQ(displayWidth(kakuhen.substr(0, kakuhen.rfind("1/67.0"))), 66) << kakuhen;
    EXPECT_EQ(lineStartingWith(text, "  net balls"),
              "  net balls                                                       528.5");
    EXPECT_EQ(lineStartingWith(text, "  spins (315.5 normal, 67 kakuhen)"),
              "  spins (315.5 normal, 67 kakuhen)                                382.5");
}

// Every figure of the exact model stands in the exact column, the simulated one beside it
// with as many decimals.
TEST(TextReport, EachFigureStandsUnderTheHeadingOfItsKind) {
    const std::string text = textReport(reportOf(smallRun(ReportLanguage::english), 2));
    const std::vector<std::string> all = lines(text);
    const auto heads = std::find_if(all.begin(), all.end(), [](const std::string& line) {
        return line.find("simulated") != std::string::npos;
    });
    ASSERT_NE(heads, all.end());
    EXPECT_EQ(heads->find("exact"), 66u) << *heads;
    for (const char* start :
         {"  500 normal spins without a hit", "  1500 normal spins without a hit", "  hits  ",
          "  long-run net balls per spin", "  break-even, cash at the sell price"}) {
        const std::string line = lineStartingWith(text, start);
        EXPECT_EQ(line.find_first_not_of(' ', std::string(start).size()), 66u) << line;
    }
    const std::string mean = lineStartingWith(text, "  mean length");
    EXPECT_EQ(displayWidth(mean.substr(0, mean.rfind(" 3.000") + 1)), 66) << mean;
    EXPECT_TRUE(lineStartingWith(text, "  hit rate in kakuhen mode").ends_with(" 1/67.0"));
    EXPECT_TRUE(lineStartingWith(text, "  kakuhen share of first hits").ends_with(" 50.00%"));
    EXPECT_TRUE(lineStartingWith(text, "  10 hits  ").ends_with(" 0.20%"));
}

TEST(ReportLines, PercentagesKeepTheirDecimalsAndTheWindowsGroupTheirDigits) {
    AnalysisReport report = reportOf(smallRun(ReportLanguage::english), 2);
    report.simulated.balance.mean = {-12778977.4, 1234.5};
    report.simulated.balance.lowest = -150000;
    report.simulated.chainLengthShare[4] = {0.007, 0.0004};
    const auto find = [](const std::vector<ReportLine>& lines, std::string_view label) {
        for (const ReportLine& line : lines)
            if (line.label == label)
                return line;
        return ReportLine{ReportLine::Kind::row, "<none>", "", "", ""};
    };
    const std::vector<ReportLine> plain = reportLines(report, ReportSection::balance);
    EXPECT_EQ(find(plain, "mean").value, "-12778977 ± 1234");
    const std::vector<ReportLine> grouped =
        reportLines(report, ReportSection::balance, ReportStyle{.groupDigits = true});
    EXPECT_EQ(find(grouped, "mean").value, "-12,778,977 ± 1,234");
    EXPECT_EQ(find(grouped, "lowest").value, "-150,000");
    const std::vector<ReportLine> figures =
        reportLines(report, ReportSection::figures, ReportStyle{.groupDigits = true});
    const ReportLine four = find(figures, "4 hits");
    EXPECT_EQ(four.value, "0.70% ± 0.04%");
    EXPECT_EQ(four.exact, "12.50%");
    EXPECT_EQ(runLines(report, ReportStyle{.groupDigits = true}).front().substr(0, 45),
              "400 plays of 8 hours (2,800 spins each), seed");
}

TEST(ReportLines, TheSettingsAreNeitherSimulatedNorExact) {
    const AnalysisReport report = reportOf(smallRun(ReportLanguage::japanese), 2);
    const std::vector<ReportLine> machine = reportLines(report, ReportSection::machine);
    ASSERT_EQ(machine.size(), 9u);
    for (std::size_t i = 1; i < machine.size(); ++i) {
        EXPECT_EQ(machine[i].kind, ReportLine::Kind::setting) << machine[i].label;
        EXPECT_EQ(machine[i].exact, "") << machine[i].label;
    }
    EXPECT_EQ(machine[1].value, "1/315.5");
    EXPECT_EQ(machine[1].note, u8"(抽選は 1/315.5)");
    for (const ReportLine& line : reportLines(report, ReportSection::model))
        if (line.kind == ReportLine::Kind::row &&
            line.label != u8"初当たりが来ないか、連チャンが終わりません") {
            EXPECT_EQ(line.value, "") << line.label;
        }
}

TEST(DigitGroups, GroupTheWholePartOnly) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"-1000", "-1,000"},
        {"123456.789", "123,456.789"},
        {"12778977", "12,778,977"},
        {"1/315.5", "1/315.5"},
        {"-", "-"},
        {"0.0001", "0.0001"},
    };
    for (const auto& [text, grouped] : cases)
        EXPECT_EQ(groupDigits(text), grouped) << text;
}

TEST(TextReport, AnInterruptedRunSaysHowManyPlaysItHolds) {
    AnalysisReport report = reportOf(smallRun(ReportLanguage::english), 2);
    report.complete = false;
    report.setup.plays = 1000;
    EXPECT_NE(textReport(report).find("\n  interrupted: the result of 400 of 1000 plays\n"),
              std::string::npos);
}

AnalysisReport reportWithCheckpoints() {
    const AnalysisSetup setup = smallRun(ReportLanguage::japanese);
    RunRequest request = runRequest(setup, 7, 2);
    request.checkpointSpins = checkpointSpins(setup.spinsPerPlay, setup.settings.spinsPerHour);
    return analysisReport(setup, request, runPlays(request), 0.25);
}

TEST(TextReport, ARunThatNotedItsWayShowsTheBalanceHourByHour) {
    AnalysisReport report = reportWithCheckpoints();
    std::string last = u8"  8 時間            ";
    for (const std::int64_t balance : report.simulated.balance.percentiles) {
        const std::string value = formatNumber(balance);
        last += std::string(10 - value.size(), ' ') + value;
    }
    const std::string text = textReport(report);
    EXPECT_NE(
        text.find(u8"\n\n収支の推移 (円)\n                         5% 点    25% 点    中央値    "
                  u8"75% 点    95% 点\n  1 時間  "),
        std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(last + "\n")) << text;

    report.spread.plays = 123;
    EXPECT_NE(textReport(report).find(u8"\n収支の推移 (円) (最初の 123 遊戯から)\n"),
              std::string::npos);
}

TEST(TextReport, ARunThatNotedNothingOnTheWayHasNoSuchSection) {
    const AnalysisSetup setup = smallRun(ReportLanguage::japanese);
    RunRequest request = runRequest(setup, 7, 2);
    request.checkpointSpins.clear();
    const std::string text = textReport(analysisReport(setup, request, runPlays(request), 0.25));
    EXPECT_EQ(text.find(u8"収支の推移"), std::string::npos);
}

TEST(TextReport, TheProgramsReportShowsTheBalanceHourByHourAsTheWindowsDoes) {
    const std::string text = textReport(reportOf(smallRun(ReportLanguage::japanese), 2));
    EXPECT_NE(text.find(u8"収支の推移"), std::string::npos);
}

TEST(TextReport, ColumnsLineUpWhateverTheScript) {
    EXPECT_EQ(displayWidth(u8"通常時"), 6);
    EXPECT_EQ(displayWidth("1/315.5"), 7);
    EXPECT_EQ(displayWidth(u8"～"), 2);
    EXPECT_EQ(displayWidth(u8"×"), 1);
    const std::string text = textReport(reportOf(smallRun(ReportLanguage::japanese), 2));
    for (const char* start : {u8"  平均", u8"  標準偏差", u8"  5% 点", u8"  当たり時出玉数"}) {
        const std::string line = lineStartingWith(text, start);
        const std::size_t value = line.find_first_not_of(' ', std::string(start).size());
        EXPECT_EQ(displayWidth(line.substr(0, value)), 40) << line;
    }
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", "two\nlines", "", "-3,263"};
    const std::string line = csvLine(fields);
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",,\"-3,263\"\r\n");
    EXPECT_EQ(testing::readCsv(line), std::vector<std::vector<std::string>>{fields});
}

TEST(Csv, ThePlaysFileHoldsALinePerPlayUnderHeadsASpreadsheetReadsAsUtf8) {
    const AnalysisReport report = reportOf(smallRun(ReportLanguage::japanese), 2);
    const std::vector<PlaySummary> plays{{0, -12500, 14, 3, 820}, {7, 2100, 20, 5, 301}};
    std::ostringstream out;
    writePlaysCsv(out, report, plays);
    const std::string text = out.str();
    ASSERT_TRUE(text.starts_with(utf8ByteOrderMark));
    const auto rows = testing::readCsv(std::string_view(text).substr(utf8ByteOrderMark.size()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{u8"遊戯番号", u8"最終収支 (円)", u8"回転数", u8"当たり回数",
                                        u8"確変突入回数", u8"通常時の最長ハマり (回転)"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "-12500", "2800", "14", "3", "820"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"7", "2100", "2800", "20", "5", "301"}));
}

TEST(Csv, TheTableFileHoldsEachFigureUnderItsHead) {
    const AnalysisReport report = reportOf(smallRun(ReportLanguage::japanese), 2);
    const std::array sections{ReportSection::balance, ReportSection::model, ReportSection::machine};
    const std::string text = tableCsv(report, sections);
    ASSERT_TRUE(text.starts_with(utf8ByteOrderMark));
    const auto rows = testing::readCsv(std::string_view(text).substr(utf8ByteOrderMark.size()));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{u8"項目", u8"シミュレーション", u8"理論値", u8"設定"}));
    const auto row = [&](std::string_view label) {
        for (const auto& each : rows)
            if (each.front() == label)
                return each;
        return std::vector<std::string>{"<none>"};
    };
    EXPECT_EQ(row(u8"最終収支 (円)"), std::vector<std::string>{u8"最終収支 (円)"});
    EXPECT_EQ(row(u8"中央値"),
              (std::vector<std::string>{
                  u8"中央値", formatNumber(report.simulated.balance.percentiles[2]), ""}));
    EXPECT_EQ(row(u8"長期の1回転あたり差玉 (個)"),
              (std::vector<std::string>{u8"長期の1回転あたり差玉 (個)", "", "1.382"}));
    EXPECT_EQ(row(u8"通常時当たり確率"), (std::vector<std::string>{u8"通常時当たり確率", "", "",
                                                                   u8"1/315.5 (抽選は 1/315.5)"}));
}

} // namespace
} // namespace quilbo
