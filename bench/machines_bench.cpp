#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

#include "analysis/machine.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/playrandom.h"
#include "analysis/skipaheadkernel.h"
#include "analysis/tablekernel.h"

namespace {

using namespace quilbo;

constexpr double hoursOfPlay = 8;
constexpr int timedPlays = 200'000;

TableMachine preset(const std::string& name) {
    std::ifstream file(std::string(QUILBO_MACHINES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return std::get<TableMachine>(readMachineFile(text.str()));
}

// Nanoseconds a play of eight hours of the options' machine takes with its own kernel.
double optionsMachineNanoseconds() {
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
    return time.count() / timedPlays;
}

// One play of eight hours per iteration, on one core; items are spins, and a stay is a run of
// spins in one mode, played on to the end of the play's last cycle. The counter
// "over_options_machine" is the time of a play over that of the options' machine with its
// own kernel, measured in the same run.
void playsOf(benchmark::State& state, const TableMachine& machine) {
    const TableKernel kernel(machine);
    const auto ticks = static_cast<std::int64_t>(hoursOfPlay * kernel.ticksPerHour());
    MachineEvents events(kernel.stateCount());
    std::uint64_t play = 0;
    std::int64_t spins = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PlayRandom random(7, play++);
        const TablePlayOutcome outcome = kernel.play(ticks, random, events);
        spins += outcome.play.spins();
        benchmark::DoNotOptimize(outcome);
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(spins);
    const double stays = static_cast<double>(
        std::accumulate(events.entries.begin(), events.entries.end(), std::int64_t{0}));
    state.counters["stays_per_play"] = stays / static_cast<double>(state.iterations());
    state.counters["ns_per_play"] = time.count() / static_cast<double>(state.iterations());
    state.counters["over_options_machine"] =
        time.count() / static_cast<double>(state.iterations()) / optionsMachineNanoseconds();
}

BENCHMARK_CAPTURE(playsOf, optionsMachineAsTable, tableMachineFor(SettingsRecord{}));
BENCHMARK_CAPTURE(playsOf, loopKakuhen, preset("loop-kakuhen.json"));
BENCHMARK_CAPTURE(playsOf, stWithJitan, preset("st-with-jitan.json"));
BENCHMARK_CAPTURE(playsOf, lightWithYuTime, preset("light-with-yutime.json"));

} // namespace

BENCHMARK_MAIN();
