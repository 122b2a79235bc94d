#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/statekernel.h"
#include "skipaheadbaseline.h"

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

// One play of eight hours per iteration with the state kernel, on one core; items are the
// play's own spins. "over_skip_ahead" is the time of a spin over that of a spin of the options'
// machine with its skip-ahead kernel, timed just before and after under the same load.
void playsOf(benchmark::State& state, const MachineDocument& document) {
    const StateKernel kernel(document.machine, document.shop);
    const auto ticks = static_cast<std::int64_t>(hoursOfPlay * kernel.ticksPerHour());
    MachineEvents events(kernel.stateCount());
    std::uint64_t play = 0;
    std::int64_t spins = 0;
    const double before = skipAheadNanosecondsPerSpin(hoursOfPlay, timedPlays);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PlayRandom random(7, play++);
        const StatePlayOutcome outcome = kernel.play(ticks, random, events);
        spins += outcome.play.spins();
        benchmark::DoNotOptimize(outcome);
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    const double skipAhead = (before + skipAheadNanosecondsPerSpin(hoursOfPlay, timedPlays)) / 2;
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
