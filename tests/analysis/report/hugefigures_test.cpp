#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/report/reporttext.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

// Figures far beyond what a play can bring, as a machine of extreme prices could give them:
// each is shown with an exponent, never as a 64-bit integer wrapped round or held at its bound.
TEST(MachineReportText, ShowsAHugeFigureWithAnExponent) {
    MachineDocument document =
        testing::documentIn(std::filesystem::path(QUILBO_PRESETS_DIR) / "loop-kakuhen.json");
    ExactFigures exact = exactFigures(document.machine, document.shop);
    ASSERT_TRUE(exact.exists);
    exact.yenPerHour = 3e300;
    exact.yenPerSpin = -0x1.0p63;
    RunFigures simulated = runFigures(runStatePlays({document.machine, document.shop, 10, 1, 1, 1}),
                                      document.machine, 1);
    simulated.meanPlayYen = {-1e30, 2e28};
    simulated.playYenDeviation = 9.3e18;
    simulated.playYenPercentiles = {-1e300, -0x1.0p64, 0, 1e16, 1e300};
    simulated.yenPerHour = {1e200, 1e199};
    const MachineReport report{std::move(document), std::move(exact), std::move(simulated)};
    for (const ReportLanguage language : {ReportLanguage::japanese, ReportLanguage::english}) {
        const std::string text = machineReportText({report}, ReportRun{10, 1, 1, 1, 0.5}, language);
        EXPECT_EQ(text.find("9223372036854775"), std::string::npos) << text;
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]{17}"))) << text;
        for (const char* shown :
             {"3.000e+300", "-9.223e+18", "-1.000e+30 ± 2.000e+28", "9.300e+18", "-1.000e+300",
              "-1.845e+19", "1.000e+16", "1.000e+200 ± 1.0e+199"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
}

} // namespace
} // namespace quilbo
