#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/machinefile/machinefile.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablefigures.h"
#include "analysis/tablerun.h"
#include "random/xoshiro256.h"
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
    const RunOfPlays run = runTablePlays({machine, 3000, 8, 11, 4});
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

// One sitting played spin by spin, apart from the model: from a counter of `start` until the
// machine is back in normal play after a hit, in yen at the shop.
double sittingYen(const TableMachine& machine, std::int64_t start, Xoshiro256StarStar& random) {
    const auto uniform = [&] { return static_cast<double>(random.next() >> 11) * 0x1.0p-53; };
    const double sellPrice = machine.shop.sellPrice;
    const double normalBallYen = machine.yenPerNormalBall(sellPrice, machine.shop.ownBallShare);
    MachineMode mode = MachineMode::normal;
    std::int64_t spinsLeft = 0;
    std::int64_t counter = start;
    bool yuTimeGiven = false;
    bool hit = false;
    double yen = 0;
    for (;;) {
        const bool counts = mode == MachineMode::normal ||
                            (mode == MachineMode::jitan && machine.yuTime->countsJitan);
        if (!yuTimeGiven && counts && counter >= machine.yuTime->after) {
            mode = MachineMode::jitan;
            spinsLeft = machine.yuTime->spins;
            yuTimeGiven = true;
        }
        if (hit && mode == MachineMode::normal)
            return yen;
        const bool support = mode != MachineMode::normal;
        yen -= support ? sellPrice * machine.supportBallsPerSpin
                       : normalBallYen * machine.normalBallsPerSpin;
        const bool normalOdds = mode == MachineMode::normal || mode == MachineMode::jitan;
        if (uniform() < (normalOdds ? machine.normalHitChance() : machine.supportHitChance())) {
            const std::vector<HitRow>& table = support ? machine.supportTable : machine.normalTable;
            double draw = uniform();
            std::size_t row = 0;
            while (row + 1 < table.size() && draw >= table[row].share)
                draw -= table[row++].share;
            yen += sellPrice * table[row].balls;
            mode = table[row].next;
            spinsLeft = table[row].spins;
            counter = 0;
            yuTimeGiven = false;
            hit = true;
            continue;
        }
        if (counts)
            ++counter;
        if (hasFixedLength(mode) && --spinsLeft == 0)
            mode = MachineMode::normal;
    }
}

// The light preset sitting down before, well into and at its count; and machines whose count
// runs through a 時短 into the 遊タイム, or counts only spins without support.
TEST(TableSimulation, TheValueByStartSpinIsWhatSittingsComeTo) {
    const std::vector<TableMachine> machines = testing::machinesOfEveryType();
    const auto named = [&](const std::string& name) {
        return *std::find_if(machines.begin(), machines.end(),
                             [&](const TableMachine& machine) { return machine.name == name; });
    };
    const TableMachine light = presets()[2];
    ASSERT_TRUE(light.yuTime);
    const struct {
        TableMachine machine;
        std::vector<std::int64_t> starts;
    } cases[] = {
        {light, {0, 120, 230, 250}},
        {named("LoopWithYuTimeWithinJitan"), {0, 5, 10}},
        {named("YuTimeCountsOnlyWithoutSupport"), {0, 14, 15}},
    };
    constexpr int sittings = 40000;
    Xoshiro256StarStar random(19);
    for (const auto& c : cases) {
        const TableExactModel exact = tableExactModel(c.machine);
        ASSERT_TRUE(exact.exists);
        for (const std::int64_t start : c.starts) {
            double sum = 0;
            double squares = 0;
            for (int i = 0; i < sittings; ++i) {
                const double yen = sittingYen(c.machine, start, random);
                sum += yen;
                squares += yen * yen;
            }
            const double mean = sum / sittings;
            const double deviation = std::sqrt((squares / sittings - mean * mean) / (sittings - 1));
            expectWithinFourErrors(c.machine.name + " from " + std::to_string(start), mean,
                                   deviation, exact.byStartSpin.yenFrom(start));
        }
    }
}

TEST(TableRun, GivesTheSameFiguresOnAnyNumberOfThreads) {
    const TableMachine machine = testing::machinesOfEveryType()[1];
    const RunOfPlays one = runTablePlays({machine, 700, 3, 5, 1});
    const RunOfPlays many = runTablePlays({machine, 700, 3, 5, 6});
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
    const RunOfPlays run = runTablePlays({machine, 200, 2, 3, 2});
    EXPECT_LE(run.longestPlayHours, 2.0 + 1e-12);
    EXPECT_GT(run.shortestPlayHours, 2.0 - 1.0 / 230);
    EXPECT_GT(run.playHoursSum, 200 * (2.0 - 1.0 / 230));
}

} // namespace
} // namespace quilbo
