#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/tableexactmodel.h"
#include "analysis/tablerun.h"
#include "tablemachines.h"

namespace quilbo {
namespace {

// A simulated figure lies within four standard errors of its exact value; one with no spread
// must match it.
void expectWithinFourErrors(const std::string& figure, double simulated, double standardError,
                            double exact) {
    SCOPED_TRACE(figure);
    ASSERT_TRUE(std::isfinite(simulated));
    EXPECT_LE(std::fabs(simulated - exact), 4 * standardError + 1e-9 * std::fabs(exact))
        << "simulated " << simulated << " ± " << standardError << ", exact " << exact;
}

void expectShare(const std::string& figure, std::int64_t count, std::int64_t of, double exact) {
    ASSERT_GT(of, 0) << figure;
    const double share = static_cast<double>(count) / static_cast<double>(of);
    expectWithinFourErrors(figure, share, std::sqrt(exact * (1 - exact) / static_cast<double>(of)),
                           exact);
}

class TableSimulation : public ::testing::TestWithParam<TableMachine> {};

TEST_P(TableSimulation, EveryFigureLiesWithinFourStandardErrorsOfTheExactOne) {
    const TableMachine& machine = GetParam();
    const TableExactModel exact = tableExactModel(machine);
    ASSERT_TRUE(exact.exists);
    const TableRunResult run = runTablePlays({machine, 3000, 8, 11, 4});
    const auto& cycles = run.cycles;

    const char* modeNames[] = {"normal", "kakuhen", "st", "jitan"};
    for (std::size_t mode = 0; mode < 4; ++mode) {
        if (cycles.sums[normalModeSpins + mode] == 0)
            continue;
        const auto [rate, error] = cycles.ratio(normalModeHits + mode, normalModeSpins + mode);
        expectWithinFourErrors(std::string("hit rate in ") + modeNames[mode], rate, error,
                               exact.hitChanceByMode[mode]);
    }
    for (const FixedStayChance& stay : exact.fixedStays)
        expectShare("hit chance of a stay of " + std::to_string(stay.spins) + " spins in " +
                        modeNames[static_cast<std::size_t>(stay.mode)] +
                        (stay.yuTime ? " (yu time)" : ""),
                    run.events.hits[static_cast<std::size_t>(stay.state)],
                    run.events.entries[static_cast<std::size_t>(stay.state)], stay.hitChance);
    if (exact.yuTimeReached)
        expectShare("yu time reached", run.events.yuTimeReached, run.events.normalRuns,
                    *exact.yuTimeReached);

    const ChainTally& chains = run.events.chains;
    for (int length = 1; length <= longestListedChain; ++length)
        expectShare("chains of " + std::to_string(length) + " hits",
                    chains.byLength[static_cast<std::size_t>(length)], chains.closed,
                    exact.chain.lengthShare[static_cast<std::size_t>(length)]);
    const auto n = static_cast<double>(chains.closed);
    const double meanLength = static_cast<double>(chains.lengthSum) / n;
    const double lengthVariance =
        static_cast<double>(chains.lengthSquares) / n - meanLength * meanLength;
    expectWithinFourErrors("mean chain length", meanLength, std::sqrt(lengthVariance / n),
                           exact.chain.meanLength);
    const double chainBalls = run.events.chainBalls / n;
    const double ballsVariance = run.events.chainBallSquares / n - chainBalls * chainBalls;
    expectWithinFourErrors("net balls per first hit", chainBalls, std::sqrt(ballsVariance / n),
                           exact.chain.netBalls);

    const auto expectRatio = [&](const char* figure, CycleValue of, CycleValue per, double value) {
        const auto [ratio, error] = cycles.ratio(of, per);
        expectWithinFourErrors(figure, ratio, error, value);
    };
    expectRatio("hits per first hit", cycleHits, cycleFirstHits, exact.hitsPerFirstHit());
    expectRatio("spins per first hit", cycleSpins, cycleFirstHits, exact.spinsPerFirstHit());
    expectRatio("balls per spin", cycleBalls, cycleSpins, exact.ballsPerSpin);
    expectRatio("spins per hour", cycleSpins, cycleHours, exact.spinsPerHour);
    expectRatio("yen per spin", cycleYen, cycleSpins, exact.yenPerSpin);
    expectRatio("yen per hour", cycleYen, cycleHours, exact.yenPerHour);
}

INSTANTIATE_TEST_SUITE_P(MachinesOfEveryType, TableSimulation,
                         ::testing::ValuesIn(testing::machinesOfEveryType()),
                         testing::tableMachineName);

TEST(TableRun, GivesTheSameFiguresOnAnyNumberOfThreads) {
    const TableMachine machine = testing::machinesOfEveryType()[1];
    const TableRunResult one = runTablePlays({machine, 700, 3, 5, 1});
    const TableRunResult many = runTablePlays({machine, 700, 3, 5, 6});
    EXPECT_EQ(one.cycles.sums, many.cycles.sums);
    EXPECT_EQ(one.cycles.products, many.cycles.products);
    EXPECT_EQ(one.events.chains, many.events.chains);
    EXPECT_EQ(one.events.entries, many.events.entries);
    EXPECT_EQ(one.playYen, many.playYen);
}

TEST(TableRun, APlayLastsItsHoursOfSpins) {
    // 230 normal spins an hour and 600 with the support: no play passes its two hours, and none
    // stops while another spin would still fit.
    const TableMachine machine = testing::machinesOfEveryType()[1];
    const TableRunResult run = runTablePlays({machine, 200, 2, 3, 2});
    for (const double hours : run.playHours) {
        EXPECT_LE(hours, 2.0 + 1e-12);
        EXPECT_GT(hours, 2.0 - 1.0 / 230);
    }
}

} // namespace
} // namespace quilbo
