#include <gtest/gtest.h>

#include <limits>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/runlimits.h"
#include "analysis/simulate/skipaheadkernel.h"
#include "engine/spin.h"
#include "fakes/machinetable.h"

namespace quilbo {
namespace {

using testing::changed;

// Every option at the end of its range that makes balls, purchases or balances largest.
SettingsRecord widestDialogMachine() {
    return changed([](SettingsRecord& s) {
        s.normalOdds = 100.0f;
        s.kakuhenOdds = 10.0f;
        s.spinsPer1000Yen = 10;
        s.spinsPerHour = 500;
        s.payoutBalls = 5000;
        s.kakuhenBallsPerSpin = -20;
        s.buyPrice = 1.0f;
        s.sellPrice = 10.0f;
    });
}

TEST(RunLimits, EveryMachineTheDialogAllowsFitsTheLongestPlay) {
    EXPECT_TRUE(balanceFits(machineFor(widestDialogMachine()), maxSpinsPerPlay));
    EXPECT_TRUE(balanceFits(machineFor(SettingsRecord{}), maxSpinsPerPlay));
}

TEST(RunLimits, AnExtremeSellPriceIsRefusedForLongPlays) {
    const Machine machine = machineFor(changed([](SettingsRecord& s) { s.sellPrice = 1e9f; }));
    EXPECT_TRUE(balanceFits(machine, 2800));
    EXPECT_FALSE(balanceFits(machine, maxSpinsPerPlay));
}

TEST(RunLimits, RunTotalsAndSumsOfSquaresStayInsideTheirTypes) {
    const auto mostSpins =
        static_cast<double>(maxCommandLinePlays) * static_cast<double>(maxSpinsPerPlay);
    EXPECT_LT(mostSpins, static_cast<double>(std::numeric_limits<std::int64_t>::max()));
    // A standard error multiplies the count of plays into the sum of squared hits per play.
    const WideCount squares = static_cast<WideCount>(maxCommandLinePlays) *
                              static_cast<WideCount>(maxSpinsPerPlay) *
                              static_cast<WideCount>(maxSpinsPerPlay);
    const WideCount spread = squares * static_cast<WideCount>(maxCommandLinePlays);
    EXPECT_EQ(spread / static_cast<WideCount>(maxCommandLinePlays), squares);
}

// Kakuhen mode that never hits and adds 32768 balls a spin, for the longest play accepted: the
// largest ball count any machine can reach in that many spins.
TEST(RunLimits, TheLongestPlayOfTheFastestGrowingMachineCountsWithoutOverflow) {
    const SettingsRecord settings = changed([](SettingsRecord& s) {
        s.normalOdds = 3.5f; // every hit a kakuhen hit, at 1/7
        s.kakuhenOdds = 3.0f;
        s.kakuhenBallsPerSpin = -32768;
        s.payoutBalls = 32767;
        s.sellPrice = 10.0f;
    });
    const Machine machine = machineFor(settings);
    ASSERT_TRUE(balanceFits(machine, maxSpinsPerPlay));
    PlayRandom random(1, 0);
    ChainTally chains;
    const PlayOutcome outcome = SkipAheadKernel(machine).play(maxSpinsPerPlay, random, chains);
    EXPECT_EQ(outcome.normalSpins + outcome.kakuhenSpins, maxSpinsPerPlay);
    EXPECT_EQ(outcome.hits(), 1);
    const std::int64_t beforeKakuhen = outcome.balls - 32767 - 32768 * outcome.kakuhenSpins;
    EXPECT_GE(beforeKakuhen, 50 - machine.normalCost);
    EXPECT_LT(beforeKakuhen, 50 + machine.ballsPerPurchase);
    EXPECT_EQ(outcome.balance, exchangeValue(outcome.balls, 10.0f) + outcome.investment);
    EXPECT_LT(static_cast<double>(outcome.balance), balanceBound(machine, maxSpinsPerPlay));
    EXPECT_EQ(chains.unending, 1);
}

} // namespace
} // namespace quilbo
