#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "fakes/slumpplay.h"
#include "session/slumpseries.h"

using quilbo::HitKind;
using quilbo::SlumpSeries;
using quilbo::SpinOutcome;
using quilbo::testing::SlumpPlay;

// Every allocation of the test program is counted, so that a test can tell that appending
// allocates nothing.
namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr std::int64_t capacity = SlumpSeries::columnCapacity;

SlumpSeries::Column columnOfSpins(const std::vector<SpinOutcome>& spins, std::size_t first,
                                  std::size_t end) {
    SlumpSeries::Column column;
    column.firstBalance = spins[first].balance;
    column.minBalance = spins[first].balance;
    column.maxBalance = spins[first].balance;
    bool seenKakuhenHit = false;
    bool seenNormalHit = false;
    for (std::size_t index = first; index < end; ++index) {
        const SpinOutcome& spin = spins[index];
        column.minBalance = std::min(column.minBalance, spin.balance);
        column.maxBalance = std::max(column.maxBalance, spin.balance);
        column.lastBalance = spin.balance;
        ++column.spins;
        column.spinsInKakuhen += spin.playedInKakuhen ? 1 : 0;
        if (spin.hit == HitKind::Kakuhen) {
            if (!seenKakuhenHit)
                column.kakuhenHitBalance = spin.balance;
            seenKakuhenHit = true;
            ++column.kakuhenHits;
        }
        if (spin.hit == HitKind::Normal) {
            if (!seenNormalHit)
                column.normalHitBalance = spin.balance;
            seenNormalHit = true;
            ++column.normalHits;
        }
    }
    return column;
}

void expectColumn(const SlumpSeries::Column& kept, const SlumpSeries::Column& expected,
                  std::size_t index) {
    SCOPED_TRACE(testing::Message() << "column " << index);
    EXPECT_EQ(kept.firstBalance, expected.firstBalance);
    EXPECT_EQ(kept.minBalance, expected.minBalance);
    EXPECT_EQ(kept.maxBalance, expected.maxBalance);
    EXPECT_EQ(kept.lastBalance, expected.lastBalance);
    EXPECT_EQ(kept.spins, expected.spins);
    EXPECT_EQ(kept.spinsInKakuhen, expected.spinsInKakuhen);
    EXPECT_EQ(kept.kakuhenHits, expected.kakuhenHits);
    EXPECT_EQ(kept.normalHits, expected.normalHits);
    if (expected.kakuhenHits > 0) {
        EXPECT_EQ(kept.kakuhenHitBalance, expected.kakuhenHitBalance);
    }
    if (expected.normalHits > 0) {
        EXPECT_EQ(kept.normalHitBalance, expected.normalHitBalance);
    }
}

struct LengthCase {
    std::int64_t spins;
    std::int64_t spinsPerColumn;
    std::size_t columns;
};

class SlumpSeriesLength : public ::testing::TestWithParam<LengthCase> {};

// Every column against the spins it covers, before and after merges, with a part-filled
// last column.
TEST_P(SlumpSeriesLength, EachColumnHoldsExactlyItsSpins) {
    const LengthCase& length = GetParam();
    const std::vector<SpinOutcome> spins = SlumpPlay(7).take(length.spins);
    SlumpSeries series;
    for (const SpinOutcome& spin : spins)
        series.append(spin);

    ASSERT_EQ(series.spinsPerColumn(), length.spinsPerColumn);
    ASSERT_EQ(series.columnCount(), length.columns);
    EXPECT_EQ(series.spinCount(), length.spins);
    EXPECT_EQ(series.lastTotalSpins(), length.spins);
    EXPECT_EQ(series.lastBalance(), spins.back().balance);
    const auto [lowest, highest] = std::minmax_element(
        spins.begin(), spins.end(),
        [](const SpinOutcome& a, const SpinOutcome& b) { return a.balance < b.balance; });
    EXPECT_EQ(series.minBalance(), lowest->balance);
    EXPECT_EQ(series.maxBalance(), highest->balance);
    const auto width = static_cast<std::size_t>(length.spinsPerColumn);
    for (std::size_t index = 0; index < series.columnCount(); ++index) {
        const std::size_t first = index * width;
        const std::size_t end = std::min(first + width, spins.size());
        expectColumn(series.column(index), columnOfSpins(spins, first, end), index);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SlumpSeriesLength,
                         ::testing::Values(LengthCase{1, 1, 1}, LengthCase{1000, 1, 1000},
                                           LengthCase{capacity, 1, capacity},
                                           LengthCase{capacity + 1, 2, capacity / 2 + 1},
                                           LengthCase{2 * capacity + 3, 4, capacity / 2 + 1},
                                           LengthCase{5 * capacity + 77, 8,
                                                      (5 * capacity + 77 + 7) / 8}));

TEST(SlumpSeries, SingleSpinsAreKeptAsTheyCame) {
    SlumpSeries series;
    series.append({1, -1000, false, HitKind::None});
    series.append({2, -1040, true, HitKind::Kakuhen});
    series.append({3, 4960, true, HitKind::Normal});
    ASSERT_EQ(series.columnCount(), 3u);
    EXPECT_EQ(series.column(0).lastBalance, -1000);
    EXPECT_EQ(series.column(0).spinsInKakuhen, 0);
    EXPECT_EQ(series.column(1).kakuhenHits, 1);
    EXPECT_EQ(series.column(1).kakuhenHitBalance, -1040);
    EXPECT_EQ(series.column(1).spinsInKakuhen, 1);
    EXPECT_EQ(series.column(2).normalHits, 1);
    EXPECT_EQ(series.column(2).normalHitBalance, 4960);
    EXPECT_EQ(series.column(2).kakuhenHits, 0);
}

// Ten million spins: the columns stay within their fixed number, each covering a power of
// two, and not one allocation happens on the way.
TEST(SlumpSeries, AppendingManyMillionsNeverAllocatesOrOutgrowsItsColumns) {
    constexpr std::int64_t spins = 10'000'000;
    SlumpSeries series;
    SlumpPlay play(11);
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    std::int64_t kakuhenSpins = 0;
    std::int64_t hits = 0;
    const long long allocationsBefore = allocations;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        const SpinOutcome outcome = play.next();
        lowest = spin == 0 ? outcome.balance : std::min(lowest, outcome.balance);
        highest = spin == 0 ? outcome.balance : std::max(highest, outcome.balance);
        kakuhenSpins += outcome.playedInKakuhen ? 1 : 0;
        hits += outcome.hit != HitKind::None ? 1 : 0;
        series.append(outcome);
        ASSERT_LE(series.columnCount(), SlumpSeries::columnCapacity);
    }
    EXPECT_EQ(allocations - allocationsBefore, 0);

    EXPECT_EQ(series.spinsPerColumn(), 4096); // the smallest power of two that fits
    EXPECT_GT(series.columnCount(), SlumpSeries::columnCapacity / 2);
    std::int64_t keptSpins = 0;
    std::int64_t keptKakuhenSpins = 0;
    std::int64_t keptHits = 0;
    std::int64_t keptLowest = series.column(0).minBalance;
    std::int64_t keptHighest = series.column(0).maxBalance;
    for (std::size_t index = 0; index < series.columnCount(); ++index) {
        const SlumpSeries::Column& column = series.column(index);
        keptSpins += column.spins;
        keptKakuhenSpins += column.spinsInKakuhen;
        keptHits += column.kakuhenHits + column.normalHits;
        keptLowest = std::min(keptLowest, column.minBalance);
        keptHighest = std::max(keptHighest, column.maxBalance);
    }
    EXPECT_EQ(keptSpins, spins);
    EXPECT_EQ(keptKakuhenSpins, kakuhenSpins);
    EXPECT_EQ(keptHits, hits);
    EXPECT_EQ(keptLowest, lowest);
    EXPECT_EQ(keptHighest, highest);
    EXPECT_EQ(series.minBalance(), lowest);
    EXPECT_EQ(series.maxBalance(), highest);
}

// One hit among millions of spins stays in the column that holds its spin.
TEST(SlumpSeries, ALoneHitSurvivesEveryMerge) {
    constexpr std::int64_t spins = 3'000'000;
    constexpr std::int64_t hitSpin = 1'234'567;
    SlumpSeries series;
    for (std::int64_t spin = 1; spin <= spins; ++spin) {
        const bool hit = spin == hitSpin;
        const bool inKakuhen = spin > hitSpin && spin <= hitSpin + 500;
        series.append({spin, -spin, inKakuhen, hit ? HitKind::Kakuhen : HitKind::None});
    }
    const auto width = series.spinsPerColumn();
    for (std::size_t index = 0; index < series.columnCount(); ++index) {
        const SlumpSeries::Column& column = series.column(index);
        const std::int64_t first = static_cast<std::int64_t>(index) * width + 1;
        const bool holdsHit = first <= hitSpin && hitSpin < first + width;
        EXPECT_EQ(column.kakuhenHits, holdsHit ? 1 : 0) << index;
        if (holdsHit) {
            EXPECT_EQ(column.kakuhenHitBalance, -hitSpin);
        }
        const std::int64_t last = first + column.spins - 1;
        const std::int64_t overlap = std::max<std::int64_t>(
            0, std::min(last, hitSpin + 500) - std::max(first, hitSpin + 1) + 1);
        EXPECT_EQ(column.spinsInKakuhen, overlap) << index;
    }
}

TEST(SlumpSeries, ClearEmptiesItAndTheNextPlayStartsAfresh) {
    SlumpSeries series;
    for (const SpinOutcome& spin : SlumpPlay(3).take(3 * capacity))
        series.append(spin);
    const std::uint64_t versionBefore = series.version();
    series.clear();
    EXPECT_TRUE(series.empty());
    EXPECT_EQ(series.spinCount(), 0);
    EXPECT_EQ(series.columnCount(), 0u);
    EXPECT_EQ(series.spinsPerColumn(), 1);
    EXPECT_NE(series.version(), versionBefore);

    series.append({1, -1000, false, HitKind::None});
    series.append({2, -1040, false, HitKind::None});
    EXPECT_EQ(series.columnCount(), 2u);
    EXPECT_EQ(series.minBalance(), -1040);
    EXPECT_EQ(series.maxBalance(), -1000);
    EXPECT_EQ(series.column(1).lastBalance, -1040);
}

TEST(SlumpSeries, EveryChangeMovesTheVersion) {
    SlumpSeries series;
    std::uint64_t version = series.version();
    for (const SpinOutcome& spin : SlumpPlay(5).take(10)) {
        series.append(spin);
        EXPECT_GT(series.version(), version);
        version = series.version();
    }
    series.clear();
    EXPECT_GT(series.version(), version);
}

TEST(SlumpSeries, CountsSpinsFromThePlaysOwnTotal) {
    SlumpSeries series;
    series.append({501, -20000, false, HitKind::None});
    series.append({502, -20040, false, HitKind::None});
    EXPECT_EQ(series.firstSpinOffset(), 500);
    EXPECT_EQ(series.lastTotalSpins(), 502);
}

} // namespace
