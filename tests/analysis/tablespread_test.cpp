#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/tablefigures.h"
#include "analysis/tablespread.h"
#include "tablemachines.h"

namespace quilbo {
namespace {

using testing::machinesOfEveryType;

std::vector<double> hoursOf(const BalanceSpread& spread) {
    std::vector<double> hours;
    for (const SpreadPoint& point : spread.points)
        hours.push_back(point.hours);
    return hours;
}

// The spread ends where the run's own plays end: its last point is the run's final balances,
// play for play, so their percentiles agree to the yen.
TEST(TableSpreadTest, EndsAtTheRunsFinalBalances) {
    for (const TableMachine& machine : machinesOfEveryType()) {
        SCOPED_TRACE(machine.name);
        const TableRunRequest request{machine, 300, 3, 42, 2};
        const BalanceSpread spread = tableBalanceSpread(request);
        const TableFigures figures =
            tableFigures(runTablePlays(request), tableExactModel(machine), 2);
        ASSERT_EQ(spread.plays, 300);
        ASSERT_EQ(hoursOf(spread), (std::vector<double>{1, 2, 3}));
        for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
            EXPECT_EQ(spread.points.back().percentiles[i],
                      std::llround(figures.playYenPercentiles[i]))
                << balancePercentiles[i];
    }
}

// Every whole hour and the end; the same balances on any number of threads; no more plays
// than the spread needs.
TEST(TableSpreadTest, TakesWholeHoursAndTheEndOnAnyThreads) {
    const TableMachine machine = machinesOfEveryType()[0];
    const BalanceSpread one = tableBalanceSpread({machine, 1'500, 2.5, 7, 1});
    const BalanceSpread four = tableBalanceSpread({machine, 1'500, 2.5, 7, 4});
    EXPECT_EQ(one.plays, balanceSpreadPlays);
    EXPECT_EQ(hoursOf(one), (std::vector<double>{1, 2, 2.5}));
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
    EXPECT_TRUE(tableBalanceSpread({machine, 0, 3, 7, 1}).points.empty());
}

} // namespace
} // namespace quilbo
