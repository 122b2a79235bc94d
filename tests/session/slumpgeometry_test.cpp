#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fakes/slumpplay.h"
#include "session/slumpgeometry.h"
#include "session/slumpseries.h"

using quilbo::HitKind;
using quilbo::layOutSlump;
using quilbo::SlumpGeometry;
using quilbo::SlumpSeries;
using quilbo::SpinOutcome;
using quilbo::testing::SlumpPlay;

namespace {

SlumpSeries seriesOf(const std::vector<SpinOutcome>& spins) {
    SlumpSeries series;
    for (const SpinOutcome& spin : spins)
        series.append(spin);
    return series;
}

TEST(SlumpGeometry, NothingToDrawForAnEmptyPlay) {
    const SlumpGeometry geometry = layOutSlump(SlumpSeries(), 100, 400);
    EXPECT_TRUE(geometry.pixels.empty());
    EXPECT_TRUE(geometry.kakuhenBands.empty());
    EXPECT_TRUE(geometry.hits.empty());
}

// Fewer spins than pixels: every spin is a point of its own at its place on the axis.
TEST(SlumpGeometry, AShortPlayShowsEverySpinWhereItFalls) {
    const std::vector<SpinOutcome> spins{
        {1, -1000, false, HitKind::None}, {2, -1040, false, HitKind::Kakuhen},
        {3, 4956, true, HitKind::None},   {4, 4952, true, HitKind::Normal},
        {5, 10948, false, HitKind::None},
    };
    const SlumpGeometry geometry = layOutSlump(seriesOf(spins), 10, 200);

    ASSERT_EQ(geometry.pixels.size(), spins.size());
    for (std::size_t index = 0; index < spins.size(); ++index) {
        EXPECT_DOUBLE_EQ(geometry.pixels[index].x, 20.0 * static_cast<double>(index + 1));
        EXPECT_EQ(geometry.pixels[index].minBalance, spins[index].balance);
        EXPECT_EQ(geometry.pixels[index].maxBalance, spins[index].balance);
        EXPECT_EQ(geometry.pixels[index].lastBalance, spins[index].balance);
    }
    ASSERT_EQ(geometry.hits.size(), 2u);
    EXPECT_EQ(geometry.hits[0].kind, HitKind::Kakuhen);
    EXPECT_DOUBLE_EQ(geometry.hits[0].x, 40.0);
    EXPECT_EQ(geometry.hits[0].balance, -1040);
    EXPECT_EQ(geometry.hits[1].kind, HitKind::Normal);
    EXPECT_DOUBLE_EQ(geometry.hits[1].x, 80.0);
    EXPECT_EQ(geometry.hits[1].balance, 4952);
    // Spins 3 and 4 were played in kakuhen mode: one band from spin 2 to spin 4.
    ASSERT_EQ(geometry.kakuhenBands.size(), 1u);
    EXPECT_DOUBLE_EQ(geometry.kakuhenBands[0].left, 40.0);
    EXPECT_DOUBLE_EQ(geometry.kakuhenBands[0].right, 80.0);
    EXPECT_DOUBLE_EQ(geometry.kakuhenBands[0].kakuhenShare, 1.0);
}

struct LongPlayCase {
    std::int64_t spins;
    int width;
};

class SlumpGeometryLongPlay : public ::testing::TestWithParam<LongPlayCase> {};

// More spins than pixels: at most one entry per pixel column, in order, keeping the whole
// range of the balance, every spin and every stretch of kakuhen.
TEST_P(SlumpGeometryLongPlay, OneEntryPerPixelColumnKeepsTheWholeRange) {
    const LongPlayCase& play = GetParam();
    const std::vector<SpinOutcome> spins = SlumpPlay(17).take(play.spins);
    const SlumpSeries series = seriesOf(spins);
    const SlumpGeometry geometry = layOutSlump(series, play.spins, play.width);

    ASSERT_LE(geometry.pixels.size(), static_cast<std::size_t>(play.width));
    EXPECT_GE(geometry.pixels.size(), static_cast<std::size_t>(play.width) * 9 / 10);
    std::int64_t lowest = geometry.pixels.front().minBalance;
    std::int64_t highest = geometry.pixels.front().maxBalance;
    for (std::size_t index = 0; index < geometry.pixels.size(); ++index) {
        const auto& pixel = geometry.pixels[index];
        if (index > 0) {
            EXPECT_GT(std::ceil(pixel.x), std::ceil(geometry.pixels[index - 1].x));
        }
        EXPECT_LE(pixel.minBalance, std::min(pixel.firstBalance, pixel.lastBalance));
        EXPECT_GE(pixel.maxBalance, std::max(pixel.firstBalance, pixel.lastBalance));
        lowest = std::min(lowest, pixel.minBalance);
        highest = std::max(highest, pixel.maxBalance);
    }
    EXPECT_DOUBLE_EQ(geometry.pixels.back().x, play.width);
    EXPECT_EQ(geometry.pixels.front().firstBalance, spins.front().balance);
    EXPECT_EQ(geometry.pixels.back().lastBalance, spins.back().balance);
    EXPECT_EQ(lowest, series.minBalance());
    EXPECT_EQ(highest, series.maxBalance());

    // The kakuhen stretches, weighted by their share, add up to the spins played in kakuhen.
    double kakuhenWidth = 0;
    for (const auto& band : geometry.kakuhenBands) {
        EXPECT_GT(band.kakuhenShare, 0.0);
        EXPECT_LE(band.kakuhenShare, 1.0);
        kakuhenWidth += (band.right - band.left) * band.kakuhenShare;
    }
    const auto kakuhenSpins = std::count_if(spins.begin(), spins.end(),
                                            [](const SpinOutcome& s) { return s.playedInKakuhen; });
    EXPECT_NEAR(kakuhenWidth * static_cast<double>(play.spins) / play.width,
                static_cast<double>(kakuhenSpins), 1e-6 * static_cast<double>(play.spins));

    // At most one hit of each kind per pixel column, each at the balance of a hit of its kind.
    std::vector<std::int64_t> kakuhenHitBalances;
    for (const SpinOutcome& spin : spins) {
        if (spin.hit == HitKind::Kakuhen)
            kakuhenHitBalances.push_back(spin.balance);
    }
    std::size_t normalMarks = 0;
    for (std::size_t index = 0; index < geometry.hits.size(); ++index) {
        const auto& hit = geometry.hits[index];
        if (hit.kind == HitKind::Normal)
            ++normalMarks;
        if (hit.kind == HitKind::Kakuhen) {
            EXPECT_NE(std::find(kakuhenHitBalances.begin(), kakuhenHitBalances.end(), hit.balance),
                      kakuhenHitBalances.end());
        }
        if (index > 0 && geometry.hits[index - 1].kind == hit.kind) {
            EXPECT_GT(hit.x, geometry.hits[index - 1].x);
        }
    }
    EXPECT_GT(normalMarks, 0u);
    EXPECT_LE(normalMarks, geometry.pixels.size());
}

INSTANTIATE_TEST_SUITE_P(Plays, SlumpGeometryLongPlay,
                         ::testing::Values(LongPlayCase{5000, 640}, LongPlayCase{4096 * 3, 700},
                                           LongPlayCase{2'000'000, 800},
                                           LongPlayCase{3'000'000, 3000}));

// The same picture work for a thousand spins and for ten million.
TEST(SlumpGeometry, TheWorkIsBoundedByTheWidthNotThePlay) {
    SlumpSeries series;
    SlumpPlay play(23);
    for (int spin = 0; spin < 10'000'000; ++spin)
        series.append(play.next());
    const SlumpGeometry geometry = layOutSlump(series, 10'000'000, 600);
    EXPECT_LE(geometry.pixels.size(), 600u);
    EXPECT_LE(geometry.hits.size(), 2 * 600u);
    EXPECT_LE(geometry.kakuhenBands.size(), 600u);
}

} // namespace
