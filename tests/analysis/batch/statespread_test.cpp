#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "analysis/batch/runfigures.h"
#include "analysis/batch/statespread.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

// Every preset's spread ends where its run's own plays end: the last point is the run's final
// balances, play for play, so their percentiles agree to the yen; and it takes every hour.
TEST(StateSpreadTest, EndsAtTheRunsFinalBalancesForEveryPreset) {
    for (const auto& file : testing::machineFilesIn({QUILBO_PRESETS_DIR})) {
        SCOPED_TRACE(file.filename().string());
        const MachineDocument document = testing::documentIn(file);
        const StateRunRequest request{document.machine, document.shop, 300, 3, 42, 2};
        const BalanceSpread spread = stateBalanceSpread(request);
        const RunFigures figures = runFigures(runStatePlays(request), document.machine, 2);
        ASSERT_EQ(spread.plays, 300);
        ASSERT_EQ(spread.points.size(), 3U);
        EXPECT_EQ(spread.points.back().hours, 3);
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            EXPECT_EQ(spread.points.back().percentiles[i],
                      std::llround(figures.playYenPercentiles[i]))
                << balancePercentiles[i];
    }
}

// Every whole hour and the end; the same balances on any number of threads; no more plays
// than the spread needs.
TEST(StateSpreadTest, TakesWholeHoursAndTheEndOnAnyThreads) {
    const MachineDocument document =
        testing::documentIn(std::filesystem::path(QUILBO_PRESETS_DIR) / "loop-kakuhen.json");
    const auto spreadOf = [&](std::int64_t plays, int threads) {
        return stateBalanceSpread({document.machine, document.shop, plays, 2.5, 7, threads});
    };
    const BalanceSpread one = spreadOf(1'500, 1);
    const BalanceSpread four = spreadOf(1'500, 4);
    EXPECT_EQ(one.plays, balanceSpreadPlays);
    std::vector<double> hours;
    for (const SpreadPoint& point : one.points)
        hours.push_back(point.hours);
    EXPECT_EQ(hours, (std::vector<double>{1, 2, 2.5}));
    ASSERT_EQ(four.points.size(), one.points.size());
    for (std::size_t k = 0; k < one.points.size(); ++k) {
        EXPECT_EQ(four.points[k].percentiles, one.points[k].percentiles);
        EXPECT_LE(one.points[k].percentiles.front(), one.points[k].percentiles.back());
    }
    // Balances spread wider as the hours go on.
    const auto width = [](const SpreadPoint& point) {
        return point.percentiles.back() - point.percentiles.front();
    };
    EXPECT_LT(width(one.points.front()), width(one.points.back()));
    EXPECT_TRUE(spreadOf(0, 1).points.empty());
}

} // namespace
} // namespace quilbo
