#include <gtest/gtest.h>

#include <numeric>

#include "analysis/batch/balancespread.h"
#include "analysis/batch/batchrun.h"
#include "analysis/simulate/checkpoints.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/skipaheadkernel.h"
#include "analysis/simulate/spinbyspinkernel.h"
#include "fakes/machinetable.h"
#include "rununderway.h"
#include "statistics.h"

namespace quilbo {
namespace {

using testing::NamedMachine;

std::vector<std::int64_t> hourly(std::int64_t hours, std::int64_t spinsPerHour) {
    std::vector<std::int64_t> spins;
    for (std::int64_t hour = 1; hour <= hours; ++hour)
        spins.push_back(hour * spinsPerHour);
    return spins;
}

TEST(CheckpointSpins, EveryWholeHourAndTheEnd) {
    struct Case {
        std::int64_t spinsPerPlay;
        std::int64_t spinsPerHour;
        std::vector<std::int64_t> expected;
    };
    std::vector<std::int64_t> fortyEightHours = hourly(48, 350);
    std::vector<std::int64_t> fortySevenAndAHalf = hourly(47, 350);
    fortySevenAndAHalf.push_back(47 * 350 + 175);
    const std::vector<Case> cases{
        {2800, 350, hourly(8, 350)},
        {875, 350, {350, 700, 875}},
        {349, 350, {349}},
        {1, 100, {1}},
        {0, 350, {}},
        {48 * 350, 350, fortyEightHours},
        {47 * 350 + 175, 350, fortySevenAndAHalf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkpointSpins(c.spinsPerPlay, c.spinsPerHour), c.expected)
            << c.spinsPerPlay << " spins at " << c.spinsPerHour;
}

TEST(CheckpointSpins, ALongerPlayGetsEvenlySpacedPointsUpToTheCap) {
    for (const std::int64_t spinsPerPlay : {48 * 350 + 1, 49 * 350, 3'500'000, 5'000'001}) {
        const std::vector<std::int64_t> spins = checkpointSpins(spinsPerPlay, 350);
        ASSERT_EQ(static_cast<std::int64_t>(spins.size()), maxCheckpoints) << spinsPerPlay;
        EXPECT_EQ(spins.back(), spinsPerPlay);
        for (std::size_t i = 0; i < spins.size(); ++i) {
            const std::int64_t ideal = spinsPerPlay * static_cast<std::int64_t>(i + 1);
            EXPECT_LE(std::abs(spins[i] * maxCheckpoints - ideal), maxCheckpoints) << i;
            if (i > 0) {
                EXPECT_LT(spins[i - 1], spins[i]);
            }
        }
    }
}

template <class Kernel> class KernelCheckpointTest : public ::testing::Test {};
using Kernels = ::testing::Types<SkipAheadKernel, SpinBySpinKernel>;
TYPED_TEST_SUITE(KernelCheckpointTest, Kernels);

// A play's balance after c spins is what a play of c spins on the same stream ends with,
// also when a hit falls on that very spin; and noting them changes nothing of the play.
TYPED_TEST(KernelCheckpointTest, ACheckpointHoldsTheBalanceOfAPlayThatEndedThere) {
    constexpr std::int64_t spins = 600;
    std::vector<std::int64_t> every(spins);
    std::iota(every.begin(), every.end(), 1);
    std::int64_t hits = 0;
    for (const NamedMachine& machine : testing::edgeMachines()) {
        const TypeParam kernel(machineFor(machine.settings));
        for (const std::uint64_t play : {0u, 1u}) {
            std::vector<std::int64_t> noted(every.size());
            PlayRandom random(77, play);
            ChainTally chains;
            const PlayOutcome outcome = kernel.play(spins, random, chains, {every, noted});

            PlayRandom plain(77, play);
            ChainTally plainChains;
            const PlayOutcome unnoted = kernel.play(spins, plain, plainChains);
            EXPECT_EQ(outcome.balance, unnoted.balance) << machine.name;
            EXPECT_EQ(outcome.hits(), unnoted.hits()) << machine.name;
            EXPECT_EQ(chains, plainChains) << machine.name;

            hits += outcome.hits();
            for (std::int64_t at = 1; at <= spins; ++at) {
                PlayRandom shorter(77, play);
                ChainTally ignored;
                ASSERT_EQ(noted[static_cast<std::size_t>(at - 1)],
                          kernel.play(at, shorter, ignored).balance)
                    << machine.name << ", play " << play << ", after " << at << " spins";
            }
        }
    }
    EXPECT_GT(hits, 100);
}

TEST(KernelCheckpoints, SkipAheadAndSpinBySpinAgreeOnTheWay) {
    constexpr std::int64_t plays = 3000;
    RunRequest request{machineFor(SettingsRecord{}), plays, 1400, 11, 4, KernelChoice::skipAhead};
    request.checkpointSpins = {1, 350, 700, 1050, 1400};
    const RunResult skipAhead = runPlays(request);
    request.kernel = KernelChoice::spinBySpin;
    request.seed = 12;
    const RunResult spinBySpin = runPlays(request);
    const std::size_t checkpoints = request.checkpointSpins.size();
    for (std::size_t k = 0; k < checkpoints; ++k) {
        std::vector<std::int64_t> a;
        std::vector<std::int64_t> b;
        for (std::size_t play = 0; play < plays; ++play) {
            a.push_back(skipAhead.checkpointBalances[play * checkpoints + k]);
            b.push_back(spinBySpin.checkpointBalances[play * checkpoints + k]);
        }
        EXPECT_LE(testing::kolmogorovSmirnovDistance(a, b),
                  testing::kolmogorovSmirnovBound(plays, plays))
            << "after " << request.checkpointSpins[k] << " spins";
    }
}

RunRequest requestWithCheckpoints(std::int64_t plays, int threads) {
    RunRequest request{machineFor(SettingsRecord{}), plays, 2800, 99, threads,
                       KernelChoice::skipAhead};
    request.checkpointSpins = checkpointSpins(request.spinsPerPlay, 350);
    return request;
}

TEST(BatchRunCheckpoints, TheSameSeedNotesTheSameBalancesOnAnyNumberOfThreads) {
    const RunResult one = runPlays(requestWithCheckpoints(2000, 1));
    ASSERT_EQ(one.checkpointBalances.size(), 2000u * 8);
    for (std::size_t play = 0; play < 2000; ++play)
        EXPECT_EQ(one.checkpointBalances[play * 8 + 7], one.balances[play]) << play;
    for (const int threads : {3, 8})
        EXPECT_EQ(runPlays(requestWithCheckpoints(2000, threads)).checkpointBalances,
                  one.checkpointBalances)
            << threads << " threads";
    RunRequest plain = requestWithCheckpoints(2000, 4);
    plain.checkpointSpins.clear();
    const RunResult unnoted = runPlays(plain);
    EXPECT_TRUE(unnoted.checkpointBalances.empty());
    EXPECT_EQ(unnoted.balances, one.balances);
}

TEST(BatchRunCheckpoints, OnlyTheFirstPlaysUpToTheCapNoteThem) {
    RunRequest many = requestWithCheckpoints(maxPlaysWithCheckpoints + 777, 8);
    many.spinsPerPlay = 20;
    many.checkpointSpins = {10, 20};
    const RunResult result = runPlays(many);
    ASSERT_EQ(result.checkpointBalances.size(),
              static_cast<std::size_t>(maxPlaysWithCheckpoints) * 2);
    for (std::size_t play = 0; play < static_cast<std::size_t>(maxPlaysWithCheckpoints); ++play)
        ASSERT_EQ(result.checkpointBalances[play * 2 + 1], result.balances[play]) << play;
}

TEST(BatchRunCheckpoints, AStoppedRunKeepsTheCheckpointsOfThePlaysItFinished) {
    RunRequest large = requestWithCheckpoints(400'000, 4);
    large.spinsPerPlay = 100'000;
    large.checkpointSpins = checkpointSpins(large.spinsPerPlay, 350);
    BatchRun run(large);
    EXPECT_TRUE(someDoneAndStillRunning(run));
    run.requestStop();
    ASSERT_TRUE(run.waitFor(std::chrono::seconds(60)));
    const RunResult result = run.result();
    ASSERT_FALSE(result.complete);
    const std::size_t checkpoints = large.checkpointSpins.size();
    ASSERT_EQ(checkpoints, static_cast<std::size_t>(maxCheckpoints));
    // The plays done come from the first batches, so the first of them noted their way.
    const std::size_t noted =
        std::min(result.balances.size(), static_cast<std::size_t>(maxPlaysWithCheckpoints));
    ASSERT_GT(noted, 0u);
    ASSERT_EQ(result.checkpointBalances.size(), noted * checkpoints);
    for (std::size_t play = 0; play < noted; ++play)
        ASSERT_EQ(result.checkpointBalances[play * checkpoints + checkpoints - 1],
                  result.balances[play])
            << play;
}

TEST(BalanceSpread, TakesEachCheckpointsPercentilesByNearestRank) {
    // 100 plays, two checkpoints: k at the first, -k at the second, for k from 1 to 100.
    std::vector<std::int64_t> balances;
    for (std::int64_t k = 100; k >= 1; --k) {
        balances.push_back(k);
        balances.push_back(-k);
    }
    const std::vector<std::int64_t> spins{175, 350};
    const BalanceSpread spread = balanceSpread(balances, spins, 350);
    EXPECT_EQ(spread.plays, 100);
    ASSERT_EQ(spread.points.size(), 2u);
    EXPECT_EQ(spread.points[0].spins, 175);
    EXPECT_DOUBLE_EQ(spread.points[0].hours, 0.5);
    EXPECT_EQ(spread.points[0].percentiles, (std::array<std::int64_t, 5>{5, 25, 50, 75, 95}));
    EXPECT_DOUBLE_EQ(spread.points[1].hours, 1.0);
    EXPECT_EQ(spread.points[1].percentiles, (std::array<std::int64_t, 5>{-96, -76, -51, -26, -6}));
}

TEST(BalanceSpread, TheLastCheckpointIsTheSpreadOfTheFinalBalances) {
    RunRequest request = requestWithCheckpoints(999, 4);
    RunResult result = runPlays(request);
    const BalanceSpread spread =
        balanceSpread(result.checkpointBalances, request.checkpointSpins, 350);
    const SimulatedFigures figures = simulatedFigures(std::move(result), 8.0);
    ASSERT_EQ(spread.points.size(), 8u);
    EXPECT_EQ(spread.points.back().percentiles, figures.balance.percentiles);
    EXPECT_DOUBLE_EQ(spread.points.back().hours, 8.0);
}

TEST(BalanceSpread, IsTheSameOnAnyNumberOfThreads) {
    RunRequest request = requestWithCheckpoints(3000, 4);
    request.spinsPerPlay = 350 * 60;
    request.checkpointSpins = checkpointSpins(request.spinsPerPlay, 350);
    const RunResult result = runPlays(request);
    const BalanceSpread one =
        balanceSpread(result.checkpointBalances, request.checkpointSpins, 350);
    ASSERT_EQ(one.points.size(), static_cast<std::size_t>(maxCheckpoints));
    for (const int threads : {2, 7, 100}) {
        const BalanceSpread many =
            balanceSpread(result.checkpointBalances, request.checkpointSpins, 350, threads);
        ASSERT_EQ(many.points.size(), one.points.size());
        for (std::size_t k = 0; k < one.points.size(); ++k) {
            EXPECT_EQ(many.points[k].spins, one.points[k].spins) << threads << " threads";
            EXPECT_EQ(many.points[k].percentiles, one.points[k].percentiles) << threads;
        }
    }
}

TEST(BalanceSpread, NoCheckpointsNoSpread) {
    EXPECT_TRUE(balanceSpread({}, std::vector<std::int64_t>{350}, 350).points.empty());
    EXPECT_TRUE(balanceSpread(std::vector<std::int64_t>{1, 2}, {}, 350).points.empty());
}

} // namespace
} // namespace quilbo
