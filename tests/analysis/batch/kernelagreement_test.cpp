#include <gtest/gtest.h>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/simulatedfigures.h"
#include "fakes/machinetable.h"
#include "statistics.h"

namespace quilbo {
namespace {

using testing::NamedMachine;

constexpr std::int64_t plays = 3000;
constexpr std::int64_t spins = 1200;
constexpr double standardErrors = 4.5;

RunResult run(const SettingsRecord& settings, KernelChoice kernel, std::uint64_t seed) {
    return runPlays({machineFor(settings), plays, spins, seed, 4, kernel});
}

class KernelAgreementTest : public ::testing::TestWithParam<NamedMachine> {};

// Independent samples of the two kernels must look like samples of one law.
TEST_P(KernelAgreementTest, SkipAheadDrawsTheSameLawAsSpinBySpin) {
    const SettingsRecord& settings = GetParam().settings;
    RunResult skipAhead = run(settings, KernelChoice::skipAhead, 11);
    RunResult spinBySpin = run(settings, KernelChoice::spinBySpin, 12);
    EXPECT_LE(testing::kolmogorovSmirnovDistance(skipAhead.balances, spinBySpin.balances),
              testing::kolmogorovSmirnovBound(plays, plays));

    const SimulatedFigures a = simulatedFigures(std::move(skipAhead), 1.0);
    const SimulatedFigures b = simulatedFigures(std::move(spinBySpin), 1.0);
    using testing::expectSameEstimate;
    expectSameEstimate(a.balance.mean, b.balance.mean, standardErrors, "mean balance");
    expectSameEstimate(a.balance.winRate, b.balance.winRate, standardErrors, "win rate");
    expectSameEstimate(a.hitsPerPlay, b.hitsPerPlay, standardErrors, "hits per play");
    expectSameEstimate(a.chainsPerPlay, b.chainsPerPlay, standardErrors, "chains per play");
    expectSameEstimate(a.normalHitRate, b.normalHitRate, standardErrors, "normal hit rate");
    expectSameEstimate(a.kakuhenHitRate, b.kakuhenHitRate, standardErrors, "kakuhen hit rate");
    expectSameEstimate(a.chainShareOfFirstHits, b.chainShareOfFirstHits, standardErrors,
                       "chain share");
    expectSameEstimate(a.meanChainLength, b.meanChainLength, standardErrors, "chain length");
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        expectSameEstimate(a.playsWithDrySpell[i], b.playsWithDrySpell[i], standardErrors,
                           "dry spell of " + std::to_string(drySpellThresholds[i]));
    EXPECT_EQ(a.unendingChains > 0, b.unendingChains > 0);
}

INSTANTIATE_TEST_SUITE_P(EdgeMachines, KernelAgreementTest,
                         ::testing::ValuesIn(testing::edgeMachines()), testing::machineName);

} // namespace
} // namespace quilbo
