#include <gtest/gtest.h>

#include <cmath>

#include "chart/axisticks.h"

using quilbo::axisTicks;
using quilbo::tickStep;
using quilbo::wholeTickStep;

namespace {

struct StepCase {
    std::int64_t span;
    int maxTicks;
    std::int64_t step;
};

TEST(AxisTicks, WholeStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const StepCase cases[] = {
        {1, 5, 1},
        {5, 5, 1},
        {6, 5, 2},
        {10, 5, 2},
        {11, 5, 5},
        {100, 5, 20},
        {101, 5, 50},
        {250, 5, 50},
        {251, 5, 100},
        {12345, 6, 5000},
        {10'000'000, 8, 2'000'000},
        {7, 0, 10},
        {1'000'000'000'000, 10, 100'000'000'000},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(wholeTickStep(c.span, c.maxTicks), c.step) << c.span << " in " << c.maxTicks;
}

struct RealStepCase {
    double span;
    int maxTicks;
    double step;
};

TEST(AxisTicks, RealStepsFollowTheSameRuleBelowOne) {
    const RealStepCase cases[] = {
        {0.5, 5, 0.1},   {0.6, 5, 0.2},     {1, 5, 0.2},    {8, 4, 2},
        {8, 3, 5},       {0.004, 2, 0.002}, {2500, 5, 500}, {261344, 6, 50000},
        {1000, 10, 100}, {1e-3, 10, 1e-4},  {7, 0, 10},     {0, 5, 1},
    };
    for (const RealStepCase& c : cases)
        EXPECT_DOUBLE_EQ(tickStep(c.span, c.maxTicks), c.step) << c.span << " in " << c.maxTicks;
}

// One rule for both kinds of axis: wherever a real step is 1 or more, the whole step is it.
TEST(AxisTicks, WholeAndRealStepsAgree) {
    for (std::int64_t span = 1; span <= 20000; span += 7)
        for (int ticks = 1; ticks <= 12; ++ticks) {
            const double real = tickStep(static_cast<double>(span), ticks);
            EXPECT_EQ(wholeTickStep(span, ticks), std::max<std::int64_t>(1, std::llround(real)))
                << span << " in " << ticks;
            // The step is the smallest that does it: the next smaller one would need more ticks.
            EXPECT_LE(std::ceil(static_cast<double>(span) / real), ticks)
                << span << " in " << ticks;
        }
}

TEST(AxisTicks, TicksRunFromAtOrBelowTheLowToAtOrAboveTheHigh) {
    EXPECT_EQ(axisTicks(0, 2207, 5), (std::vector<double>{0, 500, 1000, 1500, 2000, 2500}));
    EXPECT_EQ(axisTicks(-63338, 52777, 4),
              (std::vector<double>{-100000, -50000, 0, 50000, 100000}));
    EXPECT_EQ(axisTicks(0, 8, 4), (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_EQ(axisTicks(0, 0.5, 5),
              (std::vector<double>{0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5}));
    // An empty range still gets an axis.
    EXPECT_EQ(axisTicks(3, 3, 1), (std::vector<double>{3, 4}));
}

// Bins 20,000 wide from -120,000: a step of 50,000 would put ticks inside bins.
TEST(AxisTicks, TicksOfAUnitLieOnItsMultiples) {
    EXPECT_EQ(axisTicks(-120000, 160000, 6, 20000),
              (std::vector<double>{-200000, -100000, 0, 100000, 200000}));
    EXPECT_EQ(axisTicks(-120000, 160000, 8, 20000),
              (std::vector<double>{-120000, -80000, -40000, 0, 40000, 80000, 120000, 160000}));
    for (int ticks = 1; ticks <= 20; ++ticks)
        for (const double tick : axisTicks(-35, 65, ticks, 5))
            EXPECT_EQ(std::fmod(tick, 5), 0) << tick << " in " << ticks;
    // Never finer than the unit, however many ticks there is room for.
    EXPECT_EQ(axisTicks(0, 3, 100, 1), (std::vector<double>{0, 1, 2, 3}));
}

TEST(AxisTicks, ZeroIsNeverNegative) {
    for (const double tick : axisTicks(-0.3, 0.3, 3))
        EXPECT_FALSE(tick == 0 && std::signbit(tick));
}

} // namespace
