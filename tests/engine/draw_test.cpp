#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/hitdraw.h"
#include "fakes/scriptedrandom.h"

namespace quilbo {
namespace {

using testing::ScriptedRandom;

// Every outcome r of one draw, by giving the draw the middle of each r's slice of [0, 1).
std::map<HitKind, int> outcomesOverEveryR(float odds) {
    const int range = drawRange(odds);
    std::map<HitKind, int> counts;
    for (int r = 1; r <= range; ++r) {
        ScriptedRandom random({ScriptedRandom::valueFor(r, range)});
        ++counts[drawHit(odds, random)];
    }
    return counts;
}

TEST(DrawHit, RangeIsTwiceTheOddsRoundedDown) {
    EXPECT_EQ(drawRange(315.5f), 631);
    EXPECT_EQ(drawRange(67.1f), 134);
    EXPECT_EQ(drawRange(67.5f), 135);
    EXPECT_EQ(drawRange(3.4f), 6);
}

TEST(DrawHit, SevenIsKakuhenAndRangeLessSevenIsNormal) {
    const int range = 631;
    ScriptedRandom random({ScriptedRandom::valueFor(7, range), ScriptedRandom::valueFor(624, range),
                           ScriptedRandom::valueFor(8, range), 0.0f, std::nextafter(1.0f, 0.0f)});
    EXPECT_EQ(drawHit(315.5f, random), HitKind::Kakuhen);
    EXPECT_EQ(drawHit(315.5f, random), HitKind::Normal);
    EXPECT_EQ(drawHit(315.5f, random), HitKind::None);
    EXPECT_EQ(drawHit(315.5f, random), HitKind::None); // r = 1
    EXPECT_EQ(drawHit(315.5f, random), HitKind::None); // r = range
    EXPECT_EQ(random.reseeds, 5);
    EXPECT_EQ(random.draws, 5);
}

TEST(DrawHit, EdgeRangesWinAsTheRulesSay) {
    using Counts = std::map<HitKind, int>;
    EXPECT_EQ(outcomesOverEveryR(3.4f), (Counts{{HitKind::None, 6}}));
    EXPECT_EQ(outcomesOverEveryR(3.5f), (Counts{{HitKind::None, 6}, {HitKind::Kakuhen, 1}}));
    EXPECT_EQ(outcomesOverEveryR(7.2f), (Counts{{HitKind::None, 13}, {HitKind::Kakuhen, 1}}));
    EXPECT_EQ(outcomesOverEveryR(67.1f),
              (Counts{{HitKind::None, 132}, {HitKind::Kakuhen, 1}, {HitKind::Normal, 1}}));
    EXPECT_EQ(outcomesOverEveryR(67.5f),
              (Counts{{HitKind::None, 133}, {HitKind::Kakuhen, 1}, {HitKind::Normal, 1}}));
}

} // namespace
} // namespace quilbo
