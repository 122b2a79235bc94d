#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/cli/jsonreport.h"
#include "analysis/report/analysisreport.h"
#include "analysis/report/textreport.h"
#include "fakes/smallreport.h"

namespace quilbo {
namespace {

using testing::reportOf;
using testing::smallRun;

TEST(TextReport, TheSameSeedGivesTheSameReportOnOneAndOnEightThreads) {
    AnalysisReport one = reportOf(smallRun(ReportLanguage::japanese), 1);
    AnalysisReport eight = reportOf(smallRun(ReportLanguage::japanese), 8);
    eight.threads = one.threads;
    EXPECT_EQ(textReport(eight), textReport(one));
    EXPECT_EQ(jsonReport(eight), jsonReport(one));
}

TEST(JsonReport, HoldsEveryFigureWithItsExactValue) {
    const AnalysisReport report = reportOf(smallRun(ReportLanguage::japanese), 2);
    const std::string json = jsonReport(report);
    EXPECT_TRUE(json.starts_with("{\n  \"schema\": \"quilbo-analyze-report/1\",\n")) << json;
    // The percentiles' piece is one text over two lines, not two with a comma missing.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    for (const char* piece : {"\"normalOdds\": 315.5",
                              "\"kakuhenOdds\": 67.1",
                              "\"plays\": 400",
                              "\"playsDone\": 400",
                              "\"complete\": true",
                              "\"seed\": \"7\"",
                              "\"spinsPerPlay\": 2800",
                              "\"kakuhenRange\": 134",
                              "\"normalBallsPerSpin\": 11",
                              "\"kernel\": \"skip-ahead\"",
                              "\"winRate\": {",
                              "\"percentiles\": [\n      {\n        \"percent\": 5,\n"
                              "        \"balance\": ",
                              "\"hours\": 8.0,",
                              "\"buyPrice\": 4.0,",
                              "\"balanceOnTheWay\": {\n    \"plays\": 400,",
                              "\"hours\": 1.0,",
                              "\"lowest\": -",
                              "\"highest\": ",
                              "\"histogram\": [",
                              "\"chainShareOfFirstHits\": {",
                              "\"exact\": 0.5",
                              "\"meanChainLength\": {",
                              "\"netBalls\": 528.5",
                              "\"ballBreakEvenSpinsPer1000Yen\": 19.7236"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece;
    // NOLINTEND(bugprone-suspicious-missing-comma)
    // Every digit a double needs to read back as itself.
    const std::string key = "\"ballBreakEvenSpinsPer1000Yen\": ";
    const std::size_t at = json.find(key) + key.size();
    EXPECT_EQ(std::stod(json.substr(at, json.find(',', at) - at)), *report.exact.ballBreakEven);
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
    EXPECT_EQ(std::count(json.begin(), json.end(), '['), std::count(json.begin(), json.end(), ']'));
}

} // namespace
} // namespace quilbo
