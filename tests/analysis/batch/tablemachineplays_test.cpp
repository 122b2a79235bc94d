#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/batch/runfigures.h"
#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/model/statemachineof.h"
#include "fakes/figurechecks.h"
#include "fakes/tablemachines.h"
#include "random/xoshiro256.h"

namespace quilbo {
namespace {

// A run of a machine of modes and hit tables, as the states it is.
RunOfPlays runOf(const TableMachine& machine, std::int64_t plays, double hours, std::uint64_t seed,
                 int threads) {
    return runStatePlays(
        {stateMachineOf(machine), shopTermsOf(machine), plays, hours, seed, threads});
}

class TableMachinePlays : public ::testing::TestWithParam<TableMachine> {};

TEST_P(TableMachinePlays, EveryFigureLiesWithinFourStandardErrorsOfTheExactOne) {
    const TableMachine& machine = GetParam();
    const StateMachine states = stateMachineOf(machine);
    const ExactFigures exact = exactFigures(states, shopTermsOf(machine));
    ASSERT_TRUE(exact.exists);
    const RunOfPlays run = runOf(machine, 3000, 8, 11, 4);
    const RunFigures simulated = runFigures(run, states, 1);
    testing::expectPlaysGiveTheExactFigures(states, exact, run, simulated);
}

INSTANTIATE_TEST_SUITE_P(MachinesOfEveryType, TableMachinePlays,
                         ::testing::ValuesIn(testing::machinesOfEveryType()),
                         testing::tableMachineName);

// The light preset of the first version's files.
TableMachine lightPreset() {
    std::ifstream in(std::string(QUILBO_MACHINES_DIR) + "/light-with-yutime.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const MachineFileResult read = readMachineFile(text.str());
    EXPECT_TRUE(std::holds_alternative<TableMachine>(read));
    return std::get<TableMachine>(read);
}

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
TEST(TableMachinePlays, TheValueByStartSpinIsWhatSittingsComeTo) {
    const std::vector<TableMachine> machines = testing::machinesOfEveryType();
    const auto named = [&](const std::string& name) {
        return *std::find_if(machines.begin(), machines.end(),
                             [&](const TableMachine& machine) { return machine.name == name; });
    };
    const TableMachine light = lightPreset();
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
        const ExactFigures exact = exactFigures(stateMachineOf(c.machine), shopTermsOf(c.machine));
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
            testing::expectNear(c.machine.name + " from " + std::to_string(start),
                                {mean, deviation}, exact.byStartSpin.yenFrom(start));
        }
    }
}

TEST(TableMachinePlays, GivesTheSameFiguresOnAnyNumberOfThreads) {
    const TableMachine machine = testing::machinesOfEveryType()[1];
    const RunOfPlays one = runOf(machine, 700, 3, 5, 1);
    const RunOfPlays many = runOf(machine, 700, 3, 5, 6);
    EXPECT_EQ(one.cycles.sums, many.cycles.sums);
    EXPECT_EQ(one.cycles.products, many.cycles.products);
    EXPECT_EQ(one.events.chains, many.events.chains);
    EXPECT_EQ(one.events.entries, many.events.entries);
    EXPECT_EQ(one.playYen, many.playYen);
}

TEST(TableMachinePlays, APlayLastsItsHoursOfSpins) {
    // 230 normal spins an hour and 600 with the support: no play passes its two hours, and none
    // stops while another spin would still fit.
    const TableMachine machine = testing::machinesOfEveryType()[1];
    const RunOfPlays run = runOf(machine, 200, 2, 3, 2);
    EXPECT_LE(run.longestPlayHours, 2.0 + 1e-12);
    EXPECT_GT(run.shortestPlayHours, 2.0 - 1.0 / 230);
    EXPECT_GT(run.playHoursSum, 200 * (2.0 - 1.0 / 230));
}

} // namespace
} // namespace quilbo
