#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "analysis/batch/simulatedfigures.h"

namespace quilbo {
namespace {

RunResult runOfBalances(std::vector<std::int64_t> balances) {
    RunResult run;
    run.tally.plays = static_cast<std::int64_t>(balances.size());
    run.balances.assign(balances.begin(), balances.end());
    run.complete = true;
    return run;
}

TEST(SimulatedFigures, PercentilesAreTakenByNearestRank) {
    std::vector<std::int64_t> balances(100);
    std::iota(balances.rbegin(), balances.rend(), 1); // 100 down to 1: sorting is the figures' job
    const BalanceFigures figures = simulatedFigures(runOfBalances(balances), 2.0).balance;
    EXPECT_EQ(figures.percentiles, (std::array<std::int64_t, 5>{5, 25, 50, 75, 95}));
    EXPECT_EQ(figures.lowest, 1);
    EXPECT_EQ(figures.highest, 100);
    EXPECT_DOUBLE_EQ(figures.mean.value, 50.5);
    EXPECT_DOUBLE_EQ(figures.perHour.value, 25.25);
    EXPECT_NEAR(figures.standardDeviation, 29.011491975882016, 1e-12);
    EXPECT_NEAR(figures.mean.standardError, 2.9011491975882016, 1e-12);
}

TEST(SimulatedFigures, AWinIsABalanceAboveZero) {
    const BalanceFigures figures =
        simulatedFigures(runOfBalances({-5, 0, 0, 1, 7000}), 1.0).balance;
    EXPECT_DOUBLE_EQ(figures.winRate.value, 0.4);
    EXPECT_DOUBLE_EQ(figures.winRate.standardError, std::sqrt(0.4 * 0.6 / 5));
}

TEST(SimulatedFigures, TheHistogramHasRoundBinsThatHoldEveryPlay) {
    const std::vector<std::vector<std::int64_t>> samples{
        {-1234, 0, 1, 5000, 19999}, {7}, {-3, -2, -1}, {-4611686018427387903, 4611686018427387903},
        {100000, 100001, 100019},
    };
    for (const auto& sample : samples) {
        const BalanceFigures figures = simulatedFigures(runOfBalances(sample), 1.0).balance;
        const std::vector<BalanceBin>& bins = figures.histogram;
        ASSERT_FALSE(bins.empty());
        ASSERT_LE(bins.size(), static_cast<std::size_t>(maxHistogramBins));
        const std::int64_t width = bins.front().to - bins.front().from;
        std::int64_t decade = width;
        while (decade % 10 == 0)
            decade /= 10;
        EXPECT_TRUE(decade == 1 || decade == 2 || decade == 5) << width;
        EXPECT_EQ(bins.front().from % width, 0);
        std::int64_t plays = 0;
        for (std::size_t i = 0; i < bins.size(); ++i) {
            EXPECT_EQ(bins[i].to - bins[i].from, width);
            if (i > 0) {
                EXPECT_EQ(bins[i].from, bins[i - 1].to);
            }
            for (const std::int64_t balance : sample)
                plays += balance >= bins[i].from && balance < bins[i].to ? 1 : 0;
            EXPECT_GE(bins[i].plays, 0);
        }
        EXPECT_EQ(plays, static_cast<std::int64_t>(sample.size()));
        std::int64_t counted = 0;
        for (const BalanceBin& bin : bins)
            counted += bin.plays;
        EXPECT_EQ(counted, static_cast<std::int64_t>(sample.size()));
        EXPECT_GT(bins.back().plays, 0);
    }
}

TEST(SimulatedFigures, TheBalanceFiguresDoNotDependOnTheThreads) {
    std::mt19937_64 random(11);
    std::vector<std::int64_t> balances(300000);
    for (std::int64_t& balance : balances)
        balance = static_cast<std::int64_t>(random() % 250000) - 150000 +
                  (random() % 7 == 0 ? static_cast<std::int64_t>(random() % 3000000) : 0);
    const BalanceFigures one = simulatedFigures(runOfBalances(balances), 8.0, 1).balance;
    for (const int threads : {2, 7, 64}) {
        const BalanceFigures many = simulatedFigures(runOfBalances(balances), 8.0, threads).balance;
        EXPECT_EQ(many.percentiles, one.percentiles) << threads;
        EXPECT_EQ(many.lowest, one.lowest) << threads;
        EXPECT_EQ(many.highest, one.highest) << threads;
        // Equal to the last bit: the report writes every digit.
        EXPECT_EQ(many.mean.value, one.mean.value) << threads;
        EXPECT_EQ(many.standardDeviation, one.standardDeviation) << threads;
        EXPECT_EQ(many.winRate.value, one.winRate.value) << threads;
        ASSERT_EQ(many.histogram.size(), one.histogram.size()) << threads;
        for (std::size_t i = 0; i < one.histogram.size(); ++i)
            EXPECT_EQ(many.histogram[i].plays, one.histogram[i].plays) << threads << " bin " << i;
    }
}

TEST(SimulatedFigures, CountsBecomeSharesWithBinomialErrors) {
    RunResult run = runOfBalances({1, 2, 3, 4});
    run.tally.normalSpins = 6310;
    run.tally.normalModeHits = 20;
    run.tally.chainsStarted = 10;
    run.tally.chains.recordClosed(2);
    run.tally.chains.recordClosed(2);
    run.tally.chains.recordClosed(5);
    run.tally.chains.recordClosed(30);
    const SimulatedFigures figures = simulatedFigures(std::move(run), 1.0);
    EXPECT_DOUBLE_EQ(figures.normalHitRate.value, 20.0 / 6310.0);
    EXPECT_DOUBLE_EQ(figures.chainShareOfFirstHits.value, 0.5);
    EXPECT_DOUBLE_EQ(figures.chainShareOfFirstHits.standardError, std::sqrt(0.25 / 20.0));
    EXPECT_FALSE(figures.kakuhenHitRate.known());
    EXPECT_DOUBLE_EQ(figures.chainLengthShare[2].value, 0.5);
    EXPECT_DOUBLE_EQ(figures.chainLengthShare[longestListedChain].value, 0.25);
    EXPECT_DOUBLE_EQ(figures.meanChainLength.value, 39.0 / 4.0);
    // Sample variance of 2, 2, 5 and 30: (4 + 4 + 25 + 900 - 4 * 9.75^2) / 3.
    EXPECT_NEAR(figures.meanChainLength.standardError, std::sqrt(184.25 / 4.0), 1e-12);
}

TEST(SimulatedFigures, ARunWithoutPlaysHasNoFigures) {
    const SimulatedFigures figures = simulatedFigures(runOfBalances({}), 1.0);
    EXPECT_FALSE(figures.balance.mean.known());
    EXPECT_FALSE(figures.balance.winRate.known());
    EXPECT_TRUE(figures.balance.histogram.empty());
    EXPECT_FALSE(figures.hitsPerPlay.known());
}

} // namespace
} // namespace quilbo
