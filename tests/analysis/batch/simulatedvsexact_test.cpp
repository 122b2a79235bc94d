#include <gtest/gtest.h>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/simulatedfigures.h"
#include "analysis/exact/exactmodel.h"
#include "fakes/machinetable.h"
#include "statistics.h"

namespace quilbo {
namespace {

using testing::NamedMachine;

constexpr std::int64_t plays = 20000;
constexpr std::int64_t spins = 2800;
constexpr double standardErrors = 4.0;

class SimulatedVsExactTest : public ::testing::TestWithParam<NamedMachine> {};

TEST_P(SimulatedVsExactTest, EverySimulatedFigureLiesWithinFourStandardErrorsOfItsExactValue) {
    const Machine machine = machineFor(GetParam().settings);
    const ExactModel exact = exactModel(machine, spins);
    RunResult run = runPlays({machine, plays, spins, 5, 4, KernelChoice::skipAhead});
    const RunTally tally = run.tally;
    const SimulatedFigures simulated = simulatedFigures(std::move(run), 8.0);
    using testing::expectNearExact;
    using testing::expectShareNearExact;
    if (tally.normalModeHits > 0) {
        expectShareNearExact(simulated.normalHitRate, machine.normalDraw.hitProbability(),
                             tally.normalSpins, standardErrors, "normal hit rate");
        expectShareNearExact(simulated.chainShareOfFirstHits,
                             machine.normalDraw.kakuhenShareOfHits(), tally.normalModeHits,
                             standardErrors, "chain share of first hits");
    }
    if (tally.kakuhenSpins > 0)
        expectShareNearExact(simulated.kakuhenHitRate, machine.kakuhenDraw.hitProbability(),
                             tally.kakuhenSpins, standardErrors, "kakuhen hit rate");
    expectNearExact(simulated.hitsPerPlay, exact.perPlay.hits(), standardErrors, "hits per play");
    expectNearExact(simulated.chainsPerPlay, exact.perPlay.chainsStarted, standardErrors,
                    "chains per play");
    if (exact.chain.closes) {
        ASSERT_GT(tally.chains.closed, 1000);
        expectNearExact(simulated.meanChainLength, exact.chain.meanLength, standardErrors,
                        "mean chain length");
        for (int length = 2; length <= longestListedChain; ++length) {
            const double p = length == longestListedChain ? exact.chain.atLeastProbability(length)
                                                          : exact.chain.lengthProbability(length);
            expectShareNearExact(simulated.chainLengthShare[static_cast<std::size_t>(length)], p,
                                 tally.chains.closed, standardErrors,
                                 "chains of " + std::to_string(length));
        }
    } else {
        EXPECT_EQ(tally.chains.closed, 0);
        EXPECT_EQ(tally.chains.unending, tally.chainsStarted);
    }
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        expectShareNearExact(simulated.playsWithDrySpell[i], exact.playsWithDrySpell[i], plays,
                             standardErrors,
                             "dry spell of " + std::to_string(drySpellThresholds[i]));
}

INSTANTIATE_TEST_SUITE_P(EdgeMachines, SimulatedVsExactTest,
                         ::testing::ValuesIn(testing::edgeMachines()), testing::machineName);

} // namespace
} // namespace quilbo
