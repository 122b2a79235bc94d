#include <gtest/gtest.h>

#include "chart/slumpscale.h"

using quilbo::AxisScale;
using quilbo::balanceScale;
using quilbo::spinScale;
using quilbo::tickValues;

namespace {

void expectScale(const AxisScale& scale, std::int64_t low, std::int64_t high, std::int64_t step) {
    EXPECT_EQ(scale.low, low);
    EXPECT_EQ(scale.high, high);
    EXPECT_EQ(scale.step, step);
}

TEST(SlumpScale, TheSpinAxisEndsAtTheTickPastTheLastSpin) {
    expectScale(spinScale(0, 5), 0, 100, 20);
    expectScale(spinScale(100, 5), 0, 100, 20);
    expectScale(spinScale(101, 5), 0, 150, 50);
    expectScale(spinScale(2359, 6), 0, 2500, 500);
    expectScale(spinScale(10'000'000, 8), 0, 10'000'000, 2'000'000);
    expectScale(spinScale(10'000'001, 8), 0, 12'000'000, 2'000'000);
}

// The axis holds still while the play stays inside it.
TEST(SlumpScale, TheSpinAxisHoldsStillBetweenTicks) {
    for (std::int64_t spin = 2001; spin <= 2500; ++spin)
        expectScale(spinScale(spin, 6), 0, 2500, 500);
}

TEST(SlumpScale, TheBalanceAxisHoldsZeroAndTheWholeRangeOnTicks) {
    // A fresh play gets a range around its first balances.
    expectScale(balanceScale(0, 0, 5), -6000, 6000, 2000);
    expectScale(balanceScale(-1000, -1000, 5), -6000, 6000, 2000);
    // A losing play still shows zero at the top.
    expectScale(balanceScale(-123456, -50000, 6), -150000, 0, 50000);
    expectScale(balanceScale(1500, 87000, 5), 0, 100000, 20000);
    expectScale(balanceScale(-45000, 31000, 8), -50000, 40000, 10000);
}

TEST(SlumpScale, EveryTickFromEndToEnd) {
    EXPECT_EQ(tickValues(balanceScale(-45000, 31000, 8)),
              (std::vector<double>{-50000, -40000, -30000, -20000, -10000, 0, 10000, 20000, 30000,
                                   40000}));
    EXPECT_EQ(tickValues(spinScale(2359, 6)),
              (std::vector<double>{0, 500, 1000, 1500, 2000, 2500}));
}

} // namespace
