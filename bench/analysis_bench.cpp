#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/parallelsort.h"
#include "analysis/simulate/geometricgap.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/skipaheadkernel.h"
#include "analysis/simulate/spinbyspinkernel.h"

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

// The draws one play of the skip-ahead kernel takes, counted by finding the value drawn after
// the play in a fresh stream of the same play.
double meanDrawsPerPlay(const SkipAheadKernel& kernel, std::int64_t spins, int plays) {
    std::int64_t draws = 0;
    ChainTally chains;
    for (int play = 0; play < plays; ++play) {
        PlayRandom played(7, static_cast<std::uint64_t>(play));
        kernel.play(spins, played, chains);
        const std::uint64_t after = played.nextBits();
        PlayRandom fresh(7, static_cast<std::uint64_t>(play));
        while (fresh.nextBits() != after)
            ++draws;
    }
    return static_cast<double>(draws) / plays;
}

// The floor under the kernel: as many bare draws a play as the kernel takes, each play from a
// fresh stream. The counter "kernel_over_draws" is the kernel's time over this loop's, and
// "gaps_over_draws" that of the same draws with every other one made a gap between hits, as
// the kernel makes them: the part of its time that no work around the hits can save;
// "library_gaps_over_draws" the same with the library's logarithm alone.
void BM_skipAheadPlayAgainstItsDraws(benchmark::State& state) {
    const SkipAheadKernel kernel(machineFor(SettingsRecord{}));
    const double meanDraws = meanDrawsPerPlay(kernel, spinsOfEightHours, 20'000);
    const auto draws = static_cast<std::int64_t>(meanDraws + 0.5);
    ChainTally chains;
    std::uint64_t play = 0;
    const auto kernelStart = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < 200'000; ++repeat) {
        PlayRandom random(7, play++);
        benchmark::DoNotOptimize(kernel.play(spinsOfEightHours, random, chains));
    }
    const std::chrono::duration<double> kernelTime = std::chrono::steady_clock::now() - kernelStart;
    const GeometricGap gap(machineFor(SettingsRecord{}).normalDraw.hitProbability());
    const auto timeGaps = [&](auto gapOf) {
        const auto start = std::chrono::steady_clock::now();
        for (int repeat = 0; repeat < 200'000; ++repeat) {
            PlayRandom random(7, play++);
            std::int64_t sum = 0;
            for (std::int64_t draw = 0; draw < draws; draw += 2)
                sum += gapOf(random.nextOpenUnit()) + (draw + 1 < draws ? random.nextBits() : 0);
            benchmark::DoNotOptimize(sum);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    };
    const auto gapsTime = timeGaps([&](double unit) { return gap.fastOrUnsettled(unit); });
    const auto libraryGapsTime = timeGaps([&](double unit) {
        return static_cast<std::int64_t>(std::log(unit) * gap.reciprocalLogOfMiss());
    });
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PlayRandom random(7, play++);
        std::uint64_t sum = 0;
        for (std::int64_t draw = 0; draw < draws; ++draw)
            sum += random.nextBits();
        benchmark::DoNotOptimize(sum);
    }
    const std::chrono::duration<double> loopTime = std::chrono::steady_clock::now() - loopStart;
    state.counters["draws_per_play"] = meanDraws;
    state.counters["kernel_ns_per_play"] = kernelTime.count() / 200'000 * 1e9;
    const double loopPerPlay = loopTime.count() / static_cast<double>(state.iterations());
    state.counters["kernel_over_draws"] = kernelTime.count() / 200'000 / loopPerPlay;
    state.counters["gaps_over_draws"] = gapsTime.count() / 200'000 / loopPerPlay;
    state.counters["library_gaps_over_draws"] = libraryGapsTime.count() / 200'000 / loopPerPlay;
}
BENCHMARK(BM_skipAheadPlayAgainstItsDraws);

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

// The sort of a run's balances, as the figures take them: arguments are plays and threads (0
// for every core). The balances come from a run of the first-run machine, made once.
void BM_sortBalances(benchmark::State& state) {
    const std::int64_t plays = state.range(0);
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : everyCore();
    const RunRequest request{machineFor(SettingsRecord{}), plays, spinsOfEightHours, 7, everyCore(),
                             KernelChoice::skipAhead};
    const PlaySlots<std::int64_t> played = runPlays(request).balances;
    PlaySlots<std::int64_t> balances;
    for (auto _ : state) {
        state.PauseTiming();
        balances = played;
        state.ResumeTiming();
        parallelSort(balances, threads);
        benchmark::DoNotOptimize(balances.data());
    }
    state.SetItemsProcessed(state.iterations() * plays);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_sortBalances)
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 4})
    ->Args({10'000'000, 1})
    ->Args({10'000'000, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
