#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"

namespace {

using namespace quilbo;

MachineDocument documentIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::get<MachineDocument>(readStateMachineFile(text.str()));
}

// Every exact figure of a machine at its shop, the 期待値 by start counter included, on one
// core.
void exactFiguresOf(benchmark::State& state, const MachineDocument& document) {
    for (auto _ : state) {
        const ExactFigures figures = exactFigures(document.machine, document.shop);
        if (!figures.exists)
            state.SkipWithError("no exact figures");
        benchmark::DoNotOptimize(figures);
    }
    state.SetLabel(document.machine.name);
}

void registerMachines() {
    const TableMachine options = tableMachineFor(SettingsRecord{});
    benchmark::RegisterBenchmark("exactFiguresOf/optionsMachine", exactFiguresOf,
                                 MachineDocument{stateMachineOf(options), shopTermsOf(options)})
        ->Unit(benchmark::kMillisecond);
    // The longest count a machine file takes, with the 期待値 of every counter up to it.
    TableMachine longCount = options;
    longCount.yuTime = YuTime{100'000, 1};
    benchmark::RegisterBenchmark("exactFiguresOf/optionsMachineWithALongYuTime", exactFiguresOf,
                                 MachineDocument{stateMachineOf(longCount), shopTermsOf(longCount)})
        ->Unit(benchmark::kMillisecond);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::ranges::sort(files);
    for (const auto& file : files)
        benchmark::RegisterBenchmark(("exactFiguresOf/" + file.stem().string()).c_str(),
                                     exactFiguresOf, documentIn(file))
            ->Unit(benchmark::kMillisecond);
    // A c時短 before the 遊タイム: the yen for the hours take a node for every count.
    MachineDocument cJitan =
        documentIn(std::filesystem::path(QUILBO_MACHINES_DIR) / "light-yutime.json");
    cJitan.machine.states.front().events.push_back({1.0 / 500, 0, 2});
    benchmark::RegisterBenchmark("exactFiguresOf/light-yutime-with-a-c-jitan", exactFiguresOf,
                                 cJitan)
        ->Unit(benchmark::kMillisecond);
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
