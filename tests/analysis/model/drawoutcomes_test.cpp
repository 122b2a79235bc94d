#include <gtest/gtest.h>

#include "analysis/model/drawoutcomes.h"

namespace quilbo {
namespace {

struct DrawRow {
    float odds;
    int range;
    int kakuhenNumbers;
    int normalNumbers;
};

TEST(DrawOutcomes, FollowsTheLiveDrawAtItsEdges) {
    const DrawRow rows[] = {
        {-5.0f, -10, 0, 0}, {0.0f, 0, 0, 0},    {3.0f, 6, 0, 0},     {3.5f, 7, 1, 0},
        {4.0f, 8, 1, 1},    {6.9f, 13, 1, 1},   {7.0f, 14, 1, 0},    {7.49f, 14, 1, 0},
        {7.5f, 15, 1, 1},   {67.1f, 134, 1, 1}, {315.5f, 631, 1, 1}, {16383.5f, 32767, 1, 1},
    };
    for (const DrawRow& row : rows) {
        const DrawOutcomes outcomes = drawOutcomes(row.odds);
        EXPECT_EQ(outcomes.range, row.range) << row.odds;
        EXPECT_EQ(outcomes.kakuhenNumbers, row.kakuhenNumbers) << row.odds;
        EXPECT_EQ(outcomes.normalNumbers, row.normalNumbers) << row.odds;
    }
}

TEST(DrawOutcomes, GivesTheChancesOfTheDrawnRange) {
    const DrawOutcomes kakuhen = drawOutcomes(67.1f);
    EXPECT_DOUBLE_EQ(kakuhen.hitProbability(), 2.0 / 134.0);
    EXPECT_DOUBLE_EQ(kakuhen.kakuhenProbability(), 1.0 / 134.0);
    EXPECT_DOUBLE_EQ(kakuhen.kakuhenShareOfHits(), 0.5);

    const DrawOutcomes onlyKakuhen = drawOutcomes(7.0f);
    EXPECT_DOUBLE_EQ(onlyKakuhen.hitProbability(), 1.0 / 14.0);
    EXPECT_DOUBLE_EQ(onlyKakuhen.normalProbability(), 0.0);
    EXPECT_DOUBLE_EQ(onlyKakuhen.kakuhenShareOfHits(), 1.0);

    const DrawOutcomes none = drawOutcomes(-5.0f);
    EXPECT_DOUBLE_EQ(none.hitProbability(), 0.0);
    EXPECT_DOUBLE_EQ(none.kakuhenShareOfHits(), 0.0);
}

} // namespace
} // namespace quilbo
