#include <gtest/gtest.h>

#include "chart/chartscale.h"

using quilbo::ChartScale;

namespace {

TEST(ChartScale, MapsTheEndsToTheirPixelsEitherWay) {
    const ChartScale across(-100, 300, 10, 410);
    EXPECT_DOUBLE_EQ(across.position(-100), 10);
    EXPECT_DOUBLE_EQ(across.position(300), 410);
    EXPECT_DOUBLE_EQ(across.position(0), 110);
    // Up a plot: the high end is the top row.
    const ChartScale up(0, 50, 200, 0);
    EXPECT_DOUBLE_EQ(up.position(0), 200);
    EXPECT_DOUBLE_EQ(up.position(50), 0);
    EXPECT_DOUBLE_EQ(up.position(10), 160);
}

TEST(ChartScale, AnEmptyRangeStillMaps) {
    const ChartScale flat(5, 5, 0, 100);
    EXPECT_DOUBLE_EQ(flat.position(5), 0);
    EXPECT_DOUBLE_EQ(flat.position(6), 100);
}

// A grid line is drawn on the pixel row the scale gives: a tick whose exact place is a whole
// pixel must come out whole, not a hair below it.
TEST(ChartScale, TicksOnWholePixelsStayWhole) {
    for (int pixels = 50; pixels < 600; ++pixels)
        for (const double range : {2500.0, 10000.0, 120000.0, 150000.0}) {
            const ChartScale scale(0, range, 0, pixels);
            for (int tenth = 0; tenth <= 10; ++tenth) {
                const double value = range * tenth / 10;
                const double exact = value * pixels / range;
                if (exact == static_cast<int>(exact)) {
                    EXPECT_EQ(scale.position(value), exact) << value << " of " << range;
                }
            }
        }
}

TEST(ChartScale, HoldsItsRangeGiveOrTakeARounding) {
    const ChartScale scale(0, 0.3, 0, 100);
    EXPECT_TRUE(scale.holds(0));
    EXPECT_TRUE(scale.holds(0.1 + 0.2)); // 0.30000000000000004
    EXPECT_FALSE(scale.holds(0.31));
    EXPECT_FALSE(scale.holds(-0.01));
}

} // namespace
