#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "analysis/machinecomparison.h"
#include "analysis/tablerun.h"
#include "tablemachines.h"

namespace quilbo {
namespace {

// Figures far beyond what a play can bring, as a machine of extreme prices could give them:
// each is shown with an exponent, never as a 64-bit integer wrapped round or held at its bound.
TEST(MachineComparison, ShowsAHugeFigureWithAnExponent) {
    MachineAnalysis analysis;
    analysis.machine = testing::machinesOfEveryType()[0];
    analysis.exact = tableExactModel(analysis.machine);
    ASSERT_TRUE(analysis.exact.exists);
    analysis.exact.yenPerHour = 3e300;
    analysis.exact.yenPerSpin = -0x1.0p63;
    analysis.simulated =
        tableFigures(runTablePlays({analysis.machine, 10, 1, 1, 1}), analysis.exact);
    analysis.simulated.meanPlayYen = {-1e30, 2e28};
    analysis.simulated.playYenDeviation = 9.3e18;
    analysis.simulated.playYenPercentiles = {-1e300, -0x1.0p64, 0, 1e16, 1e300};
    analysis.simulated.yenPerHour = {1e200, 1e199};
    for (const ReportLanguage language : {ReportLanguage::japanese, ReportLanguage::english}) {
        const std::string text =
            machineComparisonText({analysis}, ComparisonRun{10, 8, 1, 1, 0.5}, language);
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
