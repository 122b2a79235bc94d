#include "analysis/cli/machineanalysis.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "analysis/cli/inputfile.h"
#include "analysis/cli/interrupt.h"
#include "analysis/cli/machinejson.h"
#include "analysis/cli/progressbar.h"
#include "analysis/machinecomparison.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/tablerun.h"

namespace quilbo {

namespace {

std::optional<std::string> fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return std::move(text).str();
}

// Plays the machines in turn, with one progress bar over them all for long runs. Once Ctrl+C
// or a kill comes, the machine under way ends after the plays under way and the rest play none.
std::vector<MachineAnalysis> playMachines(const std::vector<TableMachine>& machines,
                                          const AnalyzeOptions& options, std::uint64_t seed,
                                          int threads) {
    const bool showBar = !options.quiet && isTerminal(stderr);
    const auto start = std::chrono::steady_clock::now();
    ProgressBar bar(stderr, options.plays * static_cast<std::int64_t>(machines.size()));
    std::int64_t playsBefore = 0;
    std::vector<MachineAnalysis> analyses;
    for (const TableMachine& machine : machines) {
        const TableExactModel exact = tableExactModel(machine);
        TableRunControl control;
        control.stop = interruptRequested();
        auto played = std::async(
            std::launch::async, runTablePlays,
            TableRunRequest{machine, options.plays, options.hours, seed, threads, &control});
        while (played.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (interruptRequested())
                control.stop = true;
            if (showBar)
                bar.update(playsBefore + control.playsDone.load(),
                           std::chrono::steady_clock::now() - start);
        }
        playsBefore += options.plays;
        analyses.push_back({machine, exact, tableFigures(played.get(), exact, threads)});
    }
    bar.finish();
    return analyses;
}

} // namespace

int analyzeMachineFiles(const AnalyzeOptions& options, std::uint64_t seed, int threads,
                        std::ostream& out, std::ostream& errors) {
    std::vector<TableMachine> machines;
    for (const std::string& path : options.machineFiles) {
        if (const auto notAFile = notAFileToRead(path)) {
            errors << "quilbo-analyze: " << path << ": " << *notAFile << "\n";
            return exitBadOptions;
        }
        const std::optional<std::string> text = fileText(path);
        if (!text) {
            errors << "quilbo-analyze: " << path << ": cannot be read\n";
            return exitBadOptions;
        }
        MachineFileResult read = readMachineFile(*text);
        if (const auto* error = std::get_if<MachineFileError>(&read)) {
            errors << "quilbo-analyze: " << path << ": " << error->message() << "\n";
            return exitBadOptions;
        }
        machines.push_back(std::get<TableMachine>(std::move(read)));
    }
    catchInterrupts();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<MachineAnalysis> analysed = playMachines(machines, options, seed, threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ComparisonRun run{options.plays, options.hours, seed, threads, seconds};
    out << (options.json ? machinesJsonReport(analysed, run)
                         : machineComparisonText(analysed, run, options.language))
        << std::flush;
    if (!out)
        return exitNotWritten;
    const bool complete = std::all_of(analysed.begin(), analysed.end(), [&](const auto& analysis) {
        return analysis.simulated.plays == options.plays;
    });
    return complete ? exitSuccess : interruptedExitStatus();
}

std::string optionsMachineFile(const SettingsRecord& settings) {
    return machineFileText(tableMachineFor(settings));
}

} // namespace quilbo
