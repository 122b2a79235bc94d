#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/simulate/statespread.h"
#include "analysis/tablefigures.h"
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
        const TableFigures figures = tableFigures(runStatePlays(request), TableExactModel{}, 2);
        ASSERT_EQ(spread.plays, 300);
        ASSERT_EQ(spread.points.size(), 3U);
        EXPECT_EQ(spread.points.back().hours, 3);
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            EXPECT_EQ(spread.points.back().percentiles[i],
                      std::llround(figures.playYenPercentiles[i]))
                << balancePercentiles[i];
    }
}

} // namespace
} // namespace quilbo
