#include <gtest/gtest.h>

#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/spinbyspinkernel.h"
#include "engine/spin.h"
#include "fakes/latestfieldssurface.h"
#include "fakes/machinetable.h"
#include "fakes/silentsound.h"

namespace quilbo {
namespace {

using testing::NamedMachine;

class SpinBySpinKernelTest : public ::testing::TestWithParam<NamedMachine> {};

// The live play and the kernel draw from equal streams, so they must agree to the ball.
TEST_P(SpinBySpinKernelTest, EndsWhereTheLivePlayIsAfterAsManySpins) {
    const SettingsRecord& settings = GetParam().settings;
    const SpinBySpinKernel kernel(machineFor(settings));
    constexpr std::uint64_t seed = 20240601;
    PlayRecord live;
    testing::LatestFieldsSurface display;
    testing::SilentSound sound;
    resetPlay(live, settings, display);
    PlayRandom liveRandom(seed, 0);
    std::int64_t played = 0;
    for (const std::int64_t spins : {1, 2, 49, 400, 3000, 8000}) {
        for (; played < spins; ++played)
            spinStep(live, settings, display, liveRandom, sound);
        PlayRandom random(seed, 0);
        ChainTally chains;
        const PlayOutcome outcome = kernel.play(spins, random, chains);
        const std::string where = std::to_string(spins) + " spins";
        EXPECT_EQ(outcome.balls, live.balls) << where;
        EXPECT_EQ(outcome.investment, live.investment) << where;
        EXPECT_EQ(outcome.balance, exchangeValue(live.balls, settings.sellPrice) + live.investment)
            << where;
        EXPECT_EQ(outcome.normalSpins, live.normalSpins) << where;
        EXPECT_EQ(outcome.kakuhenSpins, live.kakuhenSpins) << where;
        EXPECT_EQ(outcome.hits(), live.normalHits + live.kakuhenHits) << where;
        EXPECT_EQ(outcome.normalModeHits, live.firstNormalHits + live.firstKakuhenHits) << where;
        EXPECT_EQ(outcome.chainsStarted, live.firstKakuhenHits) << where;
        // The live longest gap counts the hitting spin; a dry spell counts misses only, also
        // those of the run still open at the end.
        const std::int64_t openRun = live.kakuhenMode ? 0 : live.spinsSinceHit;
        EXPECT_EQ(outcome.longestDrySpell, std::max(live.maxNormalGap - 1, openRun)) << where;
        if (live.kakuhenMode) {
            // The running chain is played on to its end, or counted as never ending.
            EXPECT_EQ(chains.closed + chains.unending, live.firstKakuhenHits) << where;
            EXPECT_GE(chains.lengthSum, live.chainHitsTotal) << where;
        } else {
            EXPECT_EQ(chains.closed, live.firstKakuhenHits) << where;
            EXPECT_EQ(chains.lengthSum, live.chainHitsTotal) << where;
        }
    }
    EXPECT_GT(live.normalHits + live.kakuhenHits, 0);
}

INSTANTIATE_TEST_SUITE_P(EdgeMachines, SpinBySpinKernelTest,
                         ::testing::ValuesIn(testing::edgeMachines()), testing::machineName);

} // namespace
} // namespace quilbo
