#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/machine.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/playrandom.h"
#include "analysis/simulate/statekernel.h"
#include "analysis/skipaheadkernel.h"
#include "analysis/statemachineof.h"
#include "analysis/tablemachine.h"

namespace {

using namespace quilbo;

constexpr double hoursOfPlay = 8;
constexpr int timedPlays = 200'000;

MachineDocument documentIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::get<MachineDocument>(readStateMachineFile(text.str()));
}

// Nanoseconds a spin of eight hours' plays of the options' machine takes with its own kernel.
double skipAheadNanosecondsPerSpin() {
    const SettingsRecord settings;
    const SkipAheadKernel kernel(machineFor(settings));
    const auto spins = static_cast<std::int64_t>(hoursOfPlay * settings.spinsPerHour);
    ChainTally chains;
    const auto start = std::chrono::steady_clock::now();
    for (int play = 0; play < timedPlays; ++play) {
        PlayRandom random(7, static_cast<std::uint64_t>(play));
        benchmark::DoNotOptimize(kernel.play(spins, random, chains));
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    return time.count() / timedPlays / static_cast<double>(spins);
}

// One play of eight hours per iteration with the state kernel, on one core; items are the
// play's own spins. "over_skip_ahead" is the time of a spin over that of a spin of the options'
// machine with its skip-ahead kernel, timed just before and after under the same load.
void playsOf(benchmark::State& state, const MachineDocument& document) {
    const StateKernel kernel(document.machine, document.shop);
    const auto ticks = static_cast<std::int64_t>(hoursOfPlay * kernel.ticksPerHour());
    MachineEvents events(kernel.stateCount());
    std::uint64_t play = 0;
    std::int64_t spins = 0;
    const double before = skipAheadNanosecondsPerSpin();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PlayRandom random(7, play++);
        const TablePlayOutcome outcome = kernel.play(ticks, random, events);
        spins += outcome.play.spins();
        benchmark::DoNotOptimize(outcome);
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    const double skipAhead = (before + skipAheadNanosecondsPerSpin()) / 2;
    state.SetItemsProcessed(spins);
    const double stays = static_cast<double>(
        std::accumulate(events.entries.begin(), events.entries.end(), std::int64_t{0}));
    state.counters["entries_per_play"] = stays / static_cast<double>(state.iterations());
    state.counters["ns_per_spin"] = time.count() / static_cast<double>(spins);
    state.counters["over_skip_ahead"] = time.count() / static_cast<double>(spins) / skipAhead;
}

void registerMachines() {
    const TableMachine options = tableMachineFor(SettingsRecord{});
    benchmark::RegisterBenchmark("statePlaysOf/optionsMachine", playsOf,
                                 MachineDocument{stateMachineOf(options), shopTermsOf(options)});
    // Today's three machines in their files of version 1, and the presets of version 2.
    for (const char* folder : {QUILBO_MACHINES1_DIR, QUILBO_PRESETS_DIR}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        std::ranges::sort(files);
        const std::string prefix = std::filesystem::path(folder).filename().string() + "/";
        for (const auto& file : files)
            benchmark::RegisterBenchmark(("statePlaysOf/" + prefix + file.stem().string()).c_str(),
                                         playsOf, documentIn(file));
    }
}

} // namespace

int main(int argc, char** argv) {
    registerMachines();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
