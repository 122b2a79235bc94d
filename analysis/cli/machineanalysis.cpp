/*
 * Loads machine files from disk, works out exact and simulated figures for each one and prints a
 * single comparison; it can also write a machine file from a settings record. Reading ends before
 * the first simulation starts, so a bad file costs no computing time. The results gather in one
 * vector, in the order the files were named, and that vector goes whole to the JSON or the text
 * writer.
 */
#include "analysis/cli/machineanalysis.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "analysis/cli/machinejson.h"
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
    // An empty file passes: inserting no characters sets the fail bit on `text`, not the bad bit
    // on `file`, and the result is an empty string.
    if (file.bad())
        return std::nullopt;
    return std::move(text).str();
}

} // namespace

int analyzeMachineFiles(const AnalyzeOptions& options, std::uint64_t seed, int threads,
                        std::ostream& out, std::ostream& errors) {
    std::vector<TableMachine> machines;
    for (const std::string& path : options.machineFiles) {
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
    const auto start = std::chrono::steady_clock::now();
    std::vector<MachineAnalysis> analyses;
    // Each machine runs with the same plays, hours and seed. The exact model comes first because
    // `tableFigures` takes it along with the finished run.
    for (const TableMachine& machine : machines) {
        const TableExactModel exact = tableExactModel(machine);
        TableRunResult run = runTablePlays({machine, options.plays, options.hours, seed, threads});
        TableFigures simulated = tableFigures(std::move(run), exact);
        analyses.push_back({machine, exact, std::move(simulated)});
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ComparisonRun run{options.plays, options.hours, seed, threads, seconds};
    out << (options.json ? machinesJsonReport(analyses, run)
                         : machineComparisonText(analyses, run, options.language))
        << std::flush;
    // The flush above pushes the output through, so a failed write shows in the stream's state
    // here.
    return out ? exitSuccess : exitNotWritten;
}

int writeOptionsMachine(const SettingsRecord& settings, std::ostream& out) {
    out << machineFileText(tableMachineFor(settings)) << std::flush;
    return out ? exitSuccess : exitNotWritten;
}

} // namespace quilbo
