#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/exact/playhours.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/simulate/statekernel.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

using testing::documentIn;

struct HoursCase {
    std::string file;
    double hours;
    PlayEnd playEnd = PlayEnd::afterHours;
};

// Sat down at a counter towards the 遊タイム and played for some hours, plays are worth what
// the exact solver says within four standard errors: at the start of the count, half way,
// one spin short and at the 遊タイム itself, on a preset whose hits take time and one whose
// do not, and with the play ended at the first chain's end if that comes first.
TEST(SimulatedVsExactForHours, PlaysOfSomeHoursAreWorthWhatTheExactSolverSays) {
    const std::vector<HoursCase> cases{{"light-yutime.json", 8},
                                       {"light-yutime.json", 1.5},
                                       {"light-with-yutime.json", 8},
                                       {"light-yutime.json", 1.5, PlayEnd::afterFirstChain}};
    for (const HoursCase& c : cases) {
        SCOPED_TRACE(c.file + " for " + std::to_string(c.hours) + " hours");
        MachineDocument document = documentIn(std::filesystem::path(QUILBO_PRESETS_DIR) / c.file);
        document.shop.playEnd = c.playEnd;
        ASSERT_TRUE(document.machine.yuTime);
        const std::int64_t after = document.machine.yuTime->after;
        const std::vector<std::int64_t> counters{0, after / 2, after - 1, after};
        const std::optional<std::vector<double>> exact =
            yenForHours(document.machine, document.shop, c.hours, counters);
        ASSERT_TRUE(exact);
        const StateKernel kernel(document.machine, document.shop);
        const auto ticks = static_cast<std::int64_t>(
            std::floor(c.hours * static_cast<double>(kernel.ticksPerHour())));
        for (std::size_t k = 0; k < counters.size(); ++k) {
            MachineEvents events(kernel.stateCount());
            double sum = 0;
            double squares = 0;
            constexpr int plays = 100'000;
            for (int play = 0; play < plays; ++play) {
                PlayRandom random(29, static_cast<std::uint64_t>(play));
                const double yen =
                    kernel.yenOf(kernel.play(ticks, random, events, counters[k]).play);
                sum += yen;
                squares += yen * yen;
            }
            const double mean = sum / plays;
            const double error = std::sqrt((squares / plays - mean * mean) / (plays - 1));
            EXPECT_LE(std::fabs(mean - (*exact)[k]), 4 * error)
                << "counter " << counters[k] << ": simulated " << mean << " ± " << error
                << ", exact " << (*exact)[k];
        }
    }
}

} // namespace
} // namespace quilbo
