#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analysis/batch/runfigures.h"
#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/simulate/statekernel.h"
#include "fakes/figurechecks.h"
#include "fakes/presetfiles.h"
#include "machines.h"

namespace quilbo {
namespace {

using testing::documentIn;
using testing::expectNear;

std::vector<std::filesystem::path> machineFilesOfBothVersions() {
    return testing::machineFilesIn({QUILBO_MACHINES1_DIR, QUILBO_PRESETS_DIR});
}

class SimulatedVsExact : public ::testing::TestWithParam<std::filesystem::path> {};

// Every preset's plays give its exact figures, each within four standard errors.
TEST_P(SimulatedVsExact, EveryFigureLiesWithinFourStandardErrorsOfTheExactOne) {
    const MachineDocument document = documentIn(GetParam());
    const ExactFigures exact = exactFigures(document.machine, document.shop);
    ASSERT_TRUE(exact.exists);
    const RunOfPlays run = runStatePlays({document.machine, document.shop, 100000, 8, 17, 4});
    const RunFigures simulated = runFigures(run, document.machine, 1);
    testing::expectPlaysGiveTheExactFigures(document.machine, exact, run, simulated);
}

// Machines whose 時短 the 遊タイム cuts short at counts that differ from stay to stay: one
// entered right after a hit and after 4 spins of 残保留, one a c時短 enters at any count (also
// at the count itself, where its stay gives way to the 遊タイム before a spin).
TEST(SimulatedVsExactCutStays, StaysCutShortAtEveryCountHitAsOftenAsThePlaysShow) {
    using testing::machineState;
    const auto counting = [](std::vector<StateHit> hits, std::int64_t spins, int endsIn) {
        return machineState(59.9, true, std::move(hits), StateEnd::afterSpins, spins, endsIn);
    };
    // 0 normal play, 1 ST, 2 残保留, 3 時短, 4 遊タイム.
    StateMachine heldSpins = testing::stateMachine(
        {machineState(59.9, false, {{0.5, 300, 1}, {0.5, 300, 3}}),
         machineState(9.9, true, {{1.0, 300, 1}}, StateEnd::afterSpins, 8, 2),
         machineState(59.9, false, {{1.0, 300, 1}}, StateEnd::afterSpins, 4, 3),
         counting({{1.0, 300, 0}}, 40, 0), counting({{1.0, 300, 1}}, 60, 0)});
    heldSpins.yuTime = YuTimeRule{30, 4};
    StateMachine cJitan =
        testing::stateMachine({machineState(59.9, false, {{1.0, 300, 0}}),
                               counting({{1.0, 300, 1}}, 20, 0), counting({{1.0, 300, 1}}, 30, 0)});
    cJitan.states[0].events = {{1.0 / 4, 0, 1}};
    cJitan.yuTime = YuTimeRule{3, 2};
    for (const auto& [name, machine] : {std::pair{"after 残保留", heldSpins}, {"c時短", cJitan}}) {
        SCOPED_TRACE(name);
        const ExactFigures exact = exactFigures(machine, ShopTerms{});
        ASSERT_TRUE(exact.exists);
        const RunOfPlays run = runStatePlays({machine, ShopTerms{}, 20000, 8, 23, 4});
        const RunFigures simulated = runFigures(run, machine, 1);
        testing::expectPlaysGiveTheExactFigures(machine, exact, run, simulated);
    }
}

// Played until the first chain has ended (即ヤメ), a preset's plays are worth what sitting down
// at a counter of 0 is worth.
TEST_P(SimulatedVsExact, PlaysToTheFirstChainAreWorthWhatTheExactValueOfTheStartSays) {
    MachineDocument document = documentIn(GetParam());
    document.shop.playEnd = PlayEnd::afterFirstChain;
    const ExactFigures exact = exactFigures(document.machine, document.shop);
    ASSERT_TRUE(exact.exists);
    // Hours enough that no play runs out of them before its first chain.
    const RunOfPlays run = runStatePlays({document.machine, document.shop, 100000, 10000, 19, 4});
    const RunFigures simulated = runFigures(run, document.machine, 1);
    expectNear("yen of a play to the first chain", simulated.meanPlayYen,
               exact.byStartSpin.yenFrom(0));
}

std::string presetName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name =
        info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    std::ranges::replace(name, '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Presets, SimulatedVsExact,
                         ::testing::ValuesIn(machineFilesOfBothVersions()), presetName);

// Sat down at a counter towards the 遊タイム and played to the first chain's end, plays are
// worth what the exact table by start spin says, at its middle and last two counters,
// for every preset with a 遊タイム.
TEST(SimulatedVsExactByStart, PlaysFromAStartCounterAreWorthWhatTheExactTableSays) {
    int machines = 0;
    for (const std::filesystem::path& file : machineFilesOfBothVersions()) {
        MachineDocument document = documentIn(file);
        if (!document.machine.yuTime)
            continue;
        SCOPED_TRACE(file.filename().string());
        ++machines;
        document.shop.playEnd = PlayEnd::afterFirstChain;
        const ExactFigures exact = exactFigures(document.machine, document.shop);
        ASSERT_TRUE(exact.exists);
        const StateKernel kernel(document.machine, document.shop);
        const std::int64_t after = document.machine.yuTime->after;
        for (const std::int64_t counter : {after / 2, after - 1, after}) {
            MachineEvents events(kernel.stateCount());
            double sum = 0;
            double squares = 0;
            constexpr int plays = 40'000;
            for (int play = 0; play < plays; ++play) {
                PlayRandom random(23, static_cast<std::uint64_t>(play));
                const PlayTotals totals =
                    kernel.play(10'000 * kernel.ticksPerHour(), random, events, counter).play;
                const double yen = kernel.yenOf(totals);
                sum += yen;
                squares += yen * yen;
            }
            const double mean = sum / plays;
            const double error = std::sqrt((squares / plays - mean * mean) / (plays - 1));
            expectNear("yen from the counter " + std::to_string(counter), {mean, error},
                       exact.byStartSpin.yenFrom(counter));
        }
    }
    EXPECT_GE(machines, 2);
}

} // namespace
} // namespace quilbo
