#include <gtest/gtest.h>

#include "analysis/batch/batchrun.h"
#include "fakes/machinetable.h"
#include "rununderway.h"

namespace quilbo {
namespace {

RunRequest request(int threads, std::uint64_t seed = 99,
                   KernelChoice kernel = KernelChoice::skipAhead) {
    return {machineFor(SettingsRecord{}), 5000, 2800, seed, threads, kernel};
}

TEST(BatchRun, TheSameSeedGivesTheSameRunOnAnyNumberOfThreads) {
    const RunResult one = runPlays(request(1));
    ASSERT_TRUE(one.complete);
    ASSERT_EQ(one.balances.size(), 5000u);
    for (const int threads : {2, 3, 8}) {
        const RunResult many = runPlays(request(threads));
        EXPECT_TRUE(many.complete);
        EXPECT_EQ(many.tally, one.tally) << threads << " threads";
        EXPECT_EQ(many.balances, one.balances) << threads << " threads";
    }
}

TEST(BatchRun, TheSpinBySpinKernelIsReproducibleToo) {
    RunRequest few = request(1, 3, KernelChoice::spinBySpin);
    few.plays = 300;
    const RunResult one = runPlays(few);
    few.threads = 8;
    const RunResult many = runPlays(few);
    EXPECT_EQ(many.tally, one.tally);
    EXPECT_EQ(many.balances, one.balances);
}

TEST(BatchRun, AnotherSeedGivesAnotherRun) {
    EXPECT_NE(runPlays(request(4, 1)).balances, runPlays(request(4, 2)).balances);
}

TEST(BatchRun, PlayINumberedIDependsOnlyOnTheSeedAndI) {
    RunRequest shorter = request(3);
    shorter.plays = 1234;
    const RunResult part = runPlays(shorter);
    const RunResult whole = runPlays(request(5));
    ASSERT_EQ(part.balances.size(), 1234u);
    EXPECT_TRUE(std::equal(part.balances.begin(), part.balances.end(), whole.balances.begin()));
}

TEST(BatchRun, MoreThreadsThanPlaysLeaveNoPlayOut) {
    RunRequest three = request(64);
    three.plays = 3;
    const RunResult result = runPlays(three);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.tally.plays, 3);
    EXPECT_EQ(result.balances.size(), 3u);
}

TEST(BatchRun, ARunOfNoPlaysEndsAtOnce) {
    RunRequest none = request(4);
    none.plays = 0;
    BatchRun run(none);
    EXPECT_TRUE(run.waitFor(std::chrono::milliseconds(0)));
    const RunResult result = run.result();
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.balances.empty());
}

TEST(BatchRun, AStoppedRunKeepsExactlyThePlaysItFinished) {
    RunRequest large = request(4);
    large.plays = 2'000'000;
    large.spinsPerPlay = 100'000;
    BatchRun run(large);
    EXPECT_TRUE(someDoneAndStillRunning(run));
    run.requestStop();
    EXPECT_TRUE(run.waitFor(std::chrono::seconds(60)));
    const std::int64_t done = run.playsDone();
    const RunResult result = run.result();
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.tally.plays, done);
    EXPECT_EQ(static_cast<std::int64_t>(result.balances.size()), done);
    EXPECT_LT(done, large.plays);
    EXPECT_EQ(result.tally.normalSpins + result.tally.kakuhenSpins, done * large.spinsPerPlay);
}

void expectSummariesOf(const RunResult& result) {
    ASSERT_EQ(result.summaries.size(), result.balances.size());
    std::int64_t hits = 0;
    std::int64_t chains = 0;
    for (std::size_t i = 0; i < result.summaries.size(); ++i) {
        const PlaySummary& play = result.summaries[i];
        EXPECT_EQ(play.balance, result.balances[i]) << i;
        if (i > 0) {
            EXPECT_LT(result.summaries[i - 1].play, play.play);
        }
        hits += play.hits;
        chains += play.chainsStarted;
    }
    EXPECT_EQ(hits, result.tally.hits());
    EXPECT_EQ(chains, result.tally.chainsStarted);
}

TEST(BatchRun, KeepsALineForEachPlayOnlyWhenAsked) {
    EXPECT_TRUE(runPlays(request(3)).summaries.empty());
    RunRequest asked = request(3);
    asked.keepSummaries = true;
    const RunResult result = runPlays(asked);
    expectSummariesOf(result);
    EXPECT_EQ(result.summaries.back().play, 4999);
    EXPECT_EQ(result.summaries.front().play, 0);
    // The longest dry spell of a play is at least the share of plays with one counted.
    std::int64_t over500 = 0;
    for (const PlaySummary& play : result.summaries)
        over500 += play.longestDrySpell >= 500 ? 1 : 0;
    EXPECT_EQ(over500, result.tally.playsWithDrySpell[0]);

    RunRequest large = asked;
    large.plays = 2'000'000;
    large.spinsPerPlay = 100'000;
    BatchRun run(large);
    EXPECT_TRUE(someDoneAndStillRunning(run));
    run.requestStop();
    const RunResult stopped = run.result();
    EXPECT_FALSE(stopped.complete);
    expectSummariesOf(stopped);
}

} // namespace
} // namespace quilbo
