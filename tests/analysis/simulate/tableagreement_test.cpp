#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/machinefile/machinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/simulate/staterun.h"
#include "analysis/tablerun.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

using testing::presetName;

struct Estimate {
    double value = 0;
    double error = 0;
};

Estimate ratioOf(const RunOfPlays& run, CycleValue of, CycleValue per) {
    const auto [value, error] = run.cycles.ratio(of, per);
    return {value, error};
}

Estimate meanPlayYen(const RunOfPlays& run) {
    const auto n = static_cast<double>(run.playYen.size());
    double sum = 0;
    double squares = 0;
    for (const double yen : run.playYen) {
        sum += yen;
        squares += yen * yen;
    }
    const double mean = sum / n;
    return {mean, std::sqrt((squares / n - mean * mean) / (n - 1))};
}

Estimate meanChainLength(const RunOfPlays& run) {
    const ChainTally& chains = run.events.chains;
    const auto n = static_cast<double>(chains.closed);
    const double mean = static_cast<double>(chains.lengthSum) / n;
    const double variance = static_cast<double>(chains.lengthSquares) / n - mean * mean;
    return {mean, std::sqrt(variance / n)};
}

Estimate chainShare(const RunOfPlays& run, std::size_t length) {
    const ChainTally& chains = run.events.chains;
    const auto n = static_cast<double>(chains.closed);
    const double share = static_cast<double>(chains.byLength[length]) / n;
    return {share, std::sqrt(share * (1 - share) / n)};
}

class PresetAgreement : public ::testing::TestWithParam<std::filesystem::path> {};

// Each preset, converted to states, plays as today's table kernel plays it: every mean within
// four standard errors of the two samples.
TEST_P(PresetAgreement, TheStateKernelPlaysAPresetAsTheTableKernelDoes) {
    const TableMachine table = testing::tableMachineIn(GetParam());
    constexpr std::int64_t plays = 4000;
    const RunOfPlays tabled = runTablePlays({table, plays, 8, 31, 4});
    const RunOfPlays stated =
        runStatePlays({stateMachineOf(table), shopTermsOf(table), plays, 8, 32, 4});
    const auto expectSame = [](const std::string& what, Estimate a, Estimate b) {
        EXPECT_LE(std::fabs(a.value - b.value), 4 * std::hypot(a.error, b.error))
            << what << ": table " << a.value << " ± " << a.error << ", states " << b.value << " ± "
            << b.error;
    };
    expectSame("yen a play", meanPlayYen(tabled), meanPlayYen(stated));
    // No hit takes time here: every play ends within a spin of its hours.
    for (const RunOfPlays* run : {&tabled, &stated}) {
        EXPECT_LE(run->longestPlayHours, 8.0);
        EXPECT_GT(run->shortestPlayHours,
                  8.0 - 1.0 / static_cast<double>(table.normalSpinsPerHour));
    }
    expectSame("mean chain", meanChainLength(tabled), meanChainLength(stated));
    for (const std::size_t length : {1, 2, 5})
        expectSame("chains of " + std::to_string(length), chainShare(tabled, length),
                   chainShare(stated, length));
    struct Ratio {
        const char* what;
        CycleValue of;
        CycleValue per;
    };
    for (const Ratio& ratio : {Ratio{"hits per first hit", cycleHits, cycleFirstHits},
                               Ratio{"spins per first hit", cycleSpins, cycleFirstHits},
                               Ratio{"balls per spin", cycleBalls, cycleSpins},
                               Ratio{"spins per hour", cycleSpins, cycleHours},
                               Ratio{"yen per hour", cycleYen, cycleHours},
                               Ratio{"ST spins per spin", stModeSpins, cycleSpins},
                               Ratio{"時短 spins per spin", jitanModeSpins, cycleSpins},
                               Ratio{"遊タイム per hit", cycleYuTimeStays, cycleHits}})
        if (tabled.cycles.sums[ratio.of] > 0 || stated.cycles.sums[ratio.of] > 0)
            expectSame(ratio.what, ratioOf(tabled, ratio.of, ratio.per),
                       ratioOf(stated, ratio.of, ratio.per));
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetAgreement,
                         ::testing::ValuesIn(testing::machineFilesIn({QUILBO_MACHINES1_DIR})),
                         presetName);

} // namespace
} // namespace quilbo
