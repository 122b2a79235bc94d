#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/machinefile/machinefile.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablefigures.h"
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
    const std::int64_t closedChains = run.events.chains.closed;
    const TableFigures simulated = tableFigures(run, exact);
    const auto expectNear = [](const std::string& figure, const Estimate& estimate, double value) {
        expectWithinFourErrors(figure, estimate.value, estimate.standardError, value);
    };

    const char* modeNames[] = {"normal", "kakuhen", "st", "jitan"};
    for (std::size_t mode = 0; mode < 4; ++mode)
        if (run.cycles.sums[normalModeSpins + mode] > 0)
            expectNear(std::string("hit rate in ") + modeNames[mode], simulated.hitRateByMode[mode],
                       exact.hitChanceByMode[mode]);
    ASSERT_EQ(simulated.fixedStayHitChance.size(), exact.fixedStays.size());
    for (std::size_t i = 0; i < exact.fixedStays.size(); ++i) {
        const FixedStayChance& stay = exact.fixedStays[i];
        const auto state = static_cast<std::size_t>(stay.state);
        expectShare("hit chance of a stay of " + std::to_string(stay.spins) + " spins in " +
                        modeNames[static_cast<std::size_t>(stay.mode)] +
                        (stay.yuTime ? " (yu time)" : ""),
                    run.events.hits[state], run.events.entries[state], stay.hitChance);
        EXPECT_EQ(simulated.fixedStayHitChance[i].value,
                  static_cast<double>(run.events.hits[state]) /
                      static_cast<double>(run.events.entries[state]));
    }
    if (exact.yuTimeReached)
        expectNear("yu time reached", simulated.yuTimeReached, *exact.yuTimeReached);

    for (std::size_t length = 1; length <= longestListedChain; ++length)
        expectShare("chains of " + std::to_string(length) + " hits",
                    run.events.chains.byLength[length], closedChains,
                    exact.chain.lengthShare[length]);
    expectNear("mean chain length", simulated.meanChainLength, exact.chain.meanLength);
    expectNear("net balls per first hit", simulated.netBallsPerFirstHit, exact.chain.netBalls);
    expectNear("hits per first hit", simulated.hitsPerFirstHit, exact.hitsPerFirstHit());
    expectNear("spins per first hit", simulated.spinsPerFirstHit, exact.spinsPerFirstHit());
    expectNear("balls per spin", simulated.ballsPerSpin, exact.ballsPerSpin);
    expectNear("spins per hour", simulated.spinsPerHour, exact.spinsPerHour);
    expectNear("yen per spin", simulated.yenPerSpin, exact.yenPerSpin);
    expectNear("yen per hour", simulated.yenPerHour, exact.yenPerHour);
}

INSTANTIATE_TEST_SUITE_P(MachinesOfEveryType, TableSimulation,
                         ::testing::ValuesIn(testing::machinesOfEveryType()),
                         testing::tableMachineName);

// The preset machine files, as they are.
std::vector<TableMachine> presets() {
    std::vector<TableMachine> machines;
    for (const char* file : {"loop-kakuhen.json", "st-with-jitan.json", "light-with-yutime.json"}) {
        std::ifstream in(std::string(QUILBO_MACHINES_DIR) + "/" + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const MachineFileResult read = readMachineFile(text.str());
        EXPECT_TRUE(std::holds_alternative<TableMachine>(read)) << file;
        if (const auto* machine = std::get_if<TableMachine>(&read)) {
            machines.push_back(*machine);
            std::string name = file;
            name.erase(name.find('.'));
            std::erase(name, '-');
            machines.back().name = name;
        }
    }
    return machines;
}

INSTANTIATE_TEST_SUITE_P(Presets, TableSimulation, ::testing::ValuesIn(presets()),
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
    EXPECT_LE(run.longestPlayHours, 2.0 + 1e-12);
    EXPECT_GT(run.shortestPlayHours, 2.0 - 1.0 / 230);
    EXPECT_GT(run.playHoursSum, 200 * (2.0 - 1.0 / 230));
}

} // namespace
} // namespace quilbo
