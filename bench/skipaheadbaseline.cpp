#include "skipaheadbaseline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "analysis/model/machine.h"
#include "analysis/simulate/chaintally.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/skipaheadkernel.h"
#include "settings/settings.h"

namespace quilbo {

double skipAheadNanosecondsPerSpin(double hours, int plays) {
    const SettingsRecord settings;
    const SkipAheadKernel kernel(machineFor(settings));
    const auto spins = static_cast<std::int64_t>(hours * settings.spinsPerHour);
    ChainTally chains;
    const auto start = std::chrono::steady_clock::now();
    for (int play = 0; play < plays; ++play) {
        PlayRandom random(7, static_cast<std::uint64_t>(play));
        benchmark::DoNotOptimize(kernel.play(spins, random, chains));
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    return time.count() / plays / static_cast<double>(spins);
}

} // namespace quilbo
