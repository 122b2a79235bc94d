#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/batch/batchrun.h"
#include "analysis/batch/runfigures.h"
#include "analysis/batch/simulatedfigures.h"
#include "analysis/batch/staterun.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/machine.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"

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

int everyCore() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

MachineDocument documentIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::get<MachineDocument>(readStateMachineFile(text.str()));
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

// Whole runs of the state kernel and their figures on every core, as quilbo-analyze makes
// them; the argument is the number of plays of the first. The yardstick is the run of the
// options' machine with its own skip-ahead kernel below (simulate_bench times a spin of each
// alone against that kernel's).
void runAndFiguresOf(benchmark::State& state, const MachineDocument& document) {
    countBytesPerPlay(state, [&](std::int64_t plays) {
        benchmark::DoNotOptimize(runFigures(
            runStatePlays({document.machine, document.shop, plays, hoursOfPlay, 7, everyCore()}),
            document.machine, everyCore()));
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

// The options' machine as states, then every preset in the folder under its file's name.
void registerPresets() {
    const auto runs = [](const std::string& name, const MachineDocument& document) {
        benchmark::RegisterBenchmark(("runAndFiguresOf/" + name).c_str(), runAndFiguresOf, document)
            ->Arg(1'000'000)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    const TableMachine options = tableMachineFor(SettingsRecord{});
    runs("optionsMachineAsStates", {stateMachineOf(options), shopTermsOf(options)});
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::ranges::sort(files);
    for (const auto& file : files)
        runs(file.stem().string(), documentIn(file));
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
