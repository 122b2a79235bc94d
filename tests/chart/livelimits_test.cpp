#include <gtest/gtest.h>

#include <cstdint>

#include "chart/slumpscale.h"
#include "engine/playlimits.h"

namespace quilbo {
namespace {

// The graph of any live play the settings allow, at its extremes, on plots of every height.
TEST(SlumpScaleAtTheLiveLimits, HoldsTheWidestBalancesAndTheLongestPlay) {
    const auto most = static_cast<std::int64_t>(maxLiveBalanceYen);
    const struct {
        std::int64_t low;
        std::int64_t high;
    } ranges[] = {{-most, most}, {0, most}, {-most, 0}, {-most, -most + 1}};
    for (const auto& [low, high] : ranges)
        for (int ticks = 1; ticks <= 40; ++ticks) {
            const AxisScale scale = balanceScale(low, high, ticks);
            EXPECT_LE(scale.low, low);
            EXPECT_GE(scale.high, high);
            EXPECT_GT(scale.step, 0);
            const std::vector<double> marks = tickValues(scale);
            ASSERT_FALSE(marks.empty());
            EXPECT_EQ(marks.front(), static_cast<double>(scale.low));
            EXPECT_EQ(marks.back(), static_cast<double>(scale.high));
        }
    for (int ticks = 1; ticks <= 40; ++ticks) {
        const AxisScale spins = spinScale(longestLivePlaySpins, ticks);
        EXPECT_GE(spins.high, longestLivePlaySpins);
        EXPECT_FALSE(tickValues(spins).empty());
    }
}

} // namespace
} // namespace quilbo
