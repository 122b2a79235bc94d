#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/simulatedfigures.h"
#include "analysis/kernel/playrandom.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/model/machine.h"
#include "analysis/tableexactmodel.h"
#include "analysis/tablefigures.h"
#include "analysis/tablekernel.h"
#include "analysis/tablerun.h"
#include "skipaheadbaseline.h"

namespace {

// The heap in use and the most it came to, for the bytes a play of a whole run: every block
// carries its size in front of it.
std::atomic<std::size_t> heapInUse = 0;
std::atomic<std::size_t> heapPeak = 0;
constexpr std::size_t sizeField = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + sizeField));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t inUse = heapInUse += size;
    std::size_t peak = heapPeak.load(std::memory_order_relaxed);
    while (inUse > peak && !heapPeak.compare_exchange_weak(peak, inUse))
        ;
    return block + sizeField;
}

void release(void* pointer) {
    if (!pointer)
        return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - sizeField;
    heapInUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    release(pointer);
}

namespace {

using namespace quilbo;

constexpr double hoursOfPlay = 8;
constexpr int timedPlays = 200'000;

int everyCore() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

TableMachine machineIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::get<TableMachine>(readMachineFile(text.str()));
}

// One play of eight hours per iteration, on one core; items are spins, and a stay is a run of
// spins in one mode, played on to the end of the play's last cycle. The counter
// "over_skip_ahead" is the time of a spin over that of a spin of the options' machine with its
// skip-ahead kernel, timed just before and after, so that both see the same load.
void playsOf(benchmark::State& state, const TableMachine& machine) {
    const TableKernel kernel(machine);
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
    state.counters["stays_per_play"] = stays / static_cast<double>(state.iterations());
    state.counters["ns_per_spin"] = time.count() / static_cast<double>(spins);
    state.counters["over_skip_ahead"] = time.count() / static_cast<double>(spins) / skipAhead;
}

// The most of the heap a run and its figures take at once, at the given number of plays and
// at twice as many: "bytes_per_play" is what each play beyond the first ones adds, and
// "fixed_bytes" what remains at the first number, the same for any number of plays.
template <class Run> void countBytesPerPlay(benchmark::State& state, const Run& run) {
    const std::int64_t plays = state.range(0);
    const auto peakOf = [&](std::int64_t count) {
        const std::size_t before = heapInUse;
        heapPeak = before;
        run(count);
        return static_cast<double>(heapPeak - before);
    };
    double perPlay = 0;
    double fixed = 0;
    for (auto _ : state) {
        const double peak = peakOf(plays);
        perPlay = (peakOf(2 * plays) - peak) / static_cast<double>(plays);
        fixed = peak - perPlay * static_cast<double>(plays);
    }
    state.counters["bytes_per_play"] = perPlay;
    state.counters["fixed_bytes"] = fixed;
    state.SetItemsProcessed(state.iterations() * plays * 3);
}

// Whole runs and their figures on every core, as quilbo-analyze makes them; the argument is
// the number of plays of the first.
void runAndFiguresOf(benchmark::State& state, const TableMachine& machine) {
    const TableExactModel exact = tableExactModel(machine);
    countBytesPerPlay(state, [&](std::int64_t plays) {
        benchmark::DoNotOptimize(tableFigures(
            runTablePlays({machine, plays, hoursOfPlay, 7, everyCore()}), exact, everyCore()));
    });
}

void BM_optionsMachineRunAndFigures(benchmark::State& state) {
    const SettingsRecord settings;
    const auto spins = static_cast<std::int64_t>(hoursOfPlay * settings.spinsPerHour);
    countBytesPerPlay(state, [&](std::int64_t plays) {
        const RunRequest request{machineFor(settings),   plays, spins, 7, everyCore(),
                                 KernelChoice::skipAhead};
        benchmark::DoNotOptimize(simulatedFigures(runPlays(request), hoursOfPlay, everyCore()));
    });
}
BENCHMARK(BM_optionsMachineRunAndFigures)
    ->Arg(1'000'000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The exact figures of a machine, its table by start spin and the break-even among them, on
// one core.
void exactFiguresOf(benchmark::State& state, const TableMachine& machine) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tableExactModel(machine));
}

// Every preset in the folder, under its file's name.
void registerPresets() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::ranges::sort(files);
    benchmark::RegisterBenchmark("playsOf/optionsMachineAsTable", playsOf,
                                 tableMachineFor(SettingsRecord{}));
    for (const auto& file : files)
        benchmark::RegisterBenchmark(("playsOf/" + file.stem().string()).c_str(), playsOf,
                                     machineIn(file));
    for (const auto& file : files)
        benchmark::RegisterBenchmark(("exactFiguresOf/" + file.stem().string()).c_str(),
                                     exactFiguresOf, machineIn(file))
            ->Unit(benchmark::kMillisecond);
    // The longest count a machine file takes, whose break-even is sought over every counter.
    TableMachine longCount = tableMachineFor(SettingsRecord{});
    longCount.yuTime = YuTime{100'000, 1};
    benchmark::RegisterBenchmark("exactFiguresOf/optionsMachineWithALongYuTime", exactFiguresOf,
                                 longCount)
        ->Unit(benchmark::kMillisecond);
    for (const auto& file : files)
        benchmark::RegisterBenchmark(("runAndFiguresOf/" + file.stem().string()).c_str(),
                                     runAndFiguresOf, machineIn(file))
            ->Arg(1'000'000)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    registerPresets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
