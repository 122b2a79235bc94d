#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/hitdraw.h"
#include "platform/clock/clockrandom.h"

namespace quilbo {
namespace {

// A clock that never moves on: every re-seed of a burst sees the same reading.
class FrozenClockRandom : public RandomSource {
public:
    explicit FrozenClockRandom(std::uint64_t seed)
        : random_(seed) {}
    void reseedFromClock() override { random_.foldClock(1234567); }
    float nextUniform() override { return random_.nextUniform(); }

private:
    ClockSeededRandom random_;
};

struct DrawCounts {
    long kakuhen = 0;
    long normal = 0;
};

DrawCounts drawMany(RandomSource& random, float odds, long draws) {
    DrawCounts counts;
    for (long i = 0; i < draws; ++i) {
        const HitKind kind = drawHit(odds, random);
        counts.kakuhen += kind == HitKind::Kakuhen;
        counts.normal += kind == HitKind::Normal;
    }
    return counts;
}

void expectHitsAtTheOdds(const DrawCounts& counts, long draws, double odds) {
    const double p = 1.0 / odds;
    const double expected = draws * p;
    const double sd = std::sqrt(draws * p * (1 - p));
    const long hits = counts.kakuhen + counts.normal;
    EXPECT_NEAR(hits, expected, 4 * sd);
    EXPECT_NEAR(counts.kakuhen, hits / 2.0, 4 * std::sqrt(hits / 4.0));
}

TEST(ClockSeededRandom, HitsAtTheDefaultOddsWithHalfOfThemKakuhen) {
    constexpr long draws = 3'000'000;
    ClockSeededRandom random;
    expectHitsAtTheOdds(drawMany(random, 315.5f, draws), draws, 315.5);
}

TEST(ClockSeededRandom, ABurstWithinOneClockTickStaysIndependent) {
    constexpr long draws = 3'000'000;
    FrozenClockRandom random(99);
    expectHitsAtTheOdds(drawMany(random, 315.5f, draws), draws, 315.5);
    FrozenClockRandom kakuhen(7);
    expectHitsAtTheOdds(drawMany(kakuhen, 67.1f, draws), draws, 67.0);
}

TEST(ClockSeededRandom, DrawsAreUniformOverTheRange) {
    constexpr int range = 631;
    constexpr long draws = 2'000'000;
    FrozenClockRandom random(5);
    std::vector<long> counts(range);
    for (long i = 0; i < draws; ++i) {
        random.reseedFromClock();
        const float u = random.nextUniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ++counts[static_cast<std::size_t>(std::floor(range * static_cast<double>(u)))];
    }
    const double expected = static_cast<double>(draws) / range;
    double chiSquare = 0;
    for (long count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 630 degrees of freedom: mean 630, standard deviation about 35.5.
    EXPECT_LT(chiSquare, 630 + 5 * 35.5);
}

TEST(ClockSeededRandom, AClockReadingChangesTheSequenceWithoutReplacingTheState) {
    ClockSeededRandom a(1), b(1), c(2);
    a.foldClock(1000);
    b.foldClock(1000);
    c.foldClock(1000);
    EXPECT_EQ(a.nextUniform(), b.nextUniform());
    EXPECT_NE(a.nextUniform(), c.nextUniform()) << "the same reading keeps different states apart";
    ClockSeededRandom d(1);
    d.foldClock(1001);
    ClockSeededRandom e(1);
    e.foldClock(1000);
    EXPECT_NE(d.nextUniform(), e.nextUniform());
}

} // namespace
} // namespace quilbo
