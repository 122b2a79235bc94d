#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "analysis/batchrun.h"
#include "analysis/playrandom.h"
#include "analysis/skipaheadkernel.h"
#include "analysis/spinbyspinkernel.h"

namespace {

using namespace quilbo;

constexpr std::int64_t spinsOfEightHours = 8 * 350;

int everyCore() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// The bare generator every play draws from.
void BM_generatorDraws(benchmark::State& state) {
    PlayRandom random(1, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(random.nextBits());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_generatorDraws);

// One play of eight hours of the first-run machine per iteration, on one core; items are spins.
template <class Kernel> void playsOnOneCore(benchmark::State& state) {
    const Kernel kernel(machineFor(SettingsRecord{}));
    ChainTally chains;
    std::uint64_t play = 0;
    for (auto _ : state) {
        PlayRandom random(7, play++);
        benchmark::DoNotOptimize(kernel.play(spinsOfEightHours, random, chains));
    }
    state.SetItemsProcessed(state.iterations() * spinsOfEightHours);
}

void BM_skipAheadPlay(benchmark::State& state) {
    playsOnOneCore<SkipAheadKernel>(state);
}
BENCHMARK(BM_skipAheadPlay);

void BM_spinBySpinPlay(benchmark::State& state) {
    playsOnOneCore<SpinBySpinKernel>(state);
}
BENCHMARK(BM_spinBySpinPlay);

// A whole run on the worker pool, threads and workers' start included: arguments are plays and
// threads (0 for every core); items are spins.
void BM_run(benchmark::State& state) {
    const std::int64_t plays = state.range(0);
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : everyCore();
    const RunRequest request{machineFor(SettingsRecord{}), plays, spinsOfEightHours, 7, threads,
                             KernelChoice::skipAhead};
    for (auto _ : state)
        benchmark::DoNotOptimize(runPlays(request).tally.plays);
    state.SetItemsProcessed(state.iterations() * plays * spinsOfEightHours);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_run)
    ->Args({10'000, 1})
    ->Args({10'000, 0})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
