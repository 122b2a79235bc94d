#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/machinefile/statemachinefile.h"
#include "analysis/simulate/liveplay.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/statekernel.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

using testing::documentIn;
using testing::presetName;

// Sums of one figure over plays, for its mean and the mean's standard error.
struct Sums {
    double sum = 0;
    double squares = 0;

    void add(double value) {
        sum += value;
        squares += value * value;
    }
};

constexpr int plays = 2000;
constexpr std::int64_t spinsPerPlay = 600;

void expectSameMean(const std::string& what, const Sums& a, const Sums& b) {
    const double meanA = a.sum / plays;
    const double meanB = b.sum / plays;
    const double variance =
        (a.squares / plays - meanA * meanA) + (b.squares / plays - meanB * meanB);
    EXPECT_LE(std::fabs(meanA - meanB), 4 * std::sqrt(variance / (plays - 1)) + 1e-9)
        << what << ": kernel " << meanA << ", live " << meanB;
}

class PresetPlay : public ::testing::TestWithParam<std::filesystem::path> {};

// The kernel and the live play draw the same law for every preset: with one speed of spins
// and hits that take no time, plays of the same spins come to the same means.
TEST_P(PresetPlay, TheKernelAndTheLivePlayDrawTheSameLaw) {
    MachineDocument document = documentIn(GetParam());
    StateMachine& machine = document.machine;
    machine.normalSpinsPerHour = machine.supportSpinsPerHour = spinsPerPlay;
    for (MachineState& state : machine.states) {
        state.spinsPerHour = 0;
        for (StateHit& hit : state.hits)
            hit.seconds = 0;
    }
    document.shop.playEnd = PlayEnd::afterHours;
    const StateKernel kernel(machine, document.shop);
    MachineEvents events(kernel.stateCount());
    Sums kernelHits, kernelFirstHits, kernelBalls, kernelSupportSpins, kernelYuTimes;
    Sums liveHits, liveFirstHits, liveBalls, liveSupportSpins, liveYuTimes;
    for (int index = 0; index < plays; ++index) {
        PlayRandom random(41, static_cast<std::uint64_t>(index));
        const PlayTotals totals = kernel.play(kernel.ticksPerHour(), random, events).play;
        ASSERT_EQ(totals.spins(), spinsPerPlay);
        kernelHits.add(static_cast<double>(totals.hits()));
        kernelFirstHits.add(static_cast<double>(totals.firstHits));
        kernelBalls.add(totals.balls);
        kernelSupportSpins.add(static_cast<double>(totals.spins() - totals.normalSpins()));
        kernelYuTimes.add(static_cast<double>(totals.yuTimeStays));

        PlayRandom other(42, static_cast<std::uint64_t>(index));
        LivePlay play(machine, document.shop);
        std::int64_t firstHits = 0;
        std::int64_t supportSpins = 0;
        std::int64_t yuTimes = 0;
        for (std::int64_t spin = 0; spin < spinsPerPlay; ++spin) {
            const bool inChain = play.chainLength() > 0;
            supportSpins += machine.states[static_cast<std::size_t>(play.state())].support ? 1 : 0;
            const LiveSpin result = play.spin(other);
            firstHits += result.kind == LiveSpin::Kind::hit && !inChain ? 1 : 0;
            yuTimes += result.yuTime ? 1 : 0;
        }
        liveHits.add(static_cast<double>(play.hits()));
        liveFirstHits.add(static_cast<double>(firstHits));
        liveBalls.add(play.balls());
        liveSupportSpins.add(static_cast<double>(supportSpins));
        liveYuTimes.add(static_cast<double>(yuTimes));
    }
    expectSameMean("hits", kernelHits, liveHits);
    expectSameMean("first hits", kernelFirstHits, liveFirstHits);
    expectSameMean("balls", kernelBalls, liveBalls);
    expectSameMean("spins with the support", kernelSupportSpins, liveSupportSpins);
    expectSameMean("遊タイム", kernelYuTimes, liveYuTimes);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetPlay,
                         ::testing::ValuesIn(testing::machineFilesIn({QUILBO_PRESETS_DIR})),
                         presetName);

} // namespace
} // namespace quilbo
