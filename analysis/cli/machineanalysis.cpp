#include "analysis/cli/machineanalysis.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "analysis/batch/staterun.h"
#include "analysis/cli/inputfile.h"
#include "analysis/cli/interrupt.h"
#include "analysis/cli/progressbar.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"
#include "analysis/report/machinereport.h"
#include "analysis/report/reportcsv.h"
#include "analysis/report/reportjson.h"
#include "analysis/report/reporttext.h"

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

// Plays the machines in turn, with one progress bar over them all for long runs. Once Ctrl+C
// or a kill comes, the machine under way ends after the plays under way and the rest play none.
std::vector<MachineReport> playMachines(std::vector<MachineDocument> machines,
                                        const AnalyzeOptions& options, std::uint64_t seed,
                                        int threads) {
    const bool showBar = !options.quiet && isTerminal(stderr);
    const auto start = std::chrono::steady_clock::now();
    ProgressBar bar(stderr, options.plays * static_cast<std::int64_t>(machines.size()));
    std::int64_t playsBefore = 0;
    std::vector<MachineReport> reports;
    for (MachineDocument& document : machines) {
        ExactFigures exact = exactFigures(document.machine, document.shop, options.hours);
        RunControl control;
        control.stop = interruptRequested();
        auto played = std::async(std::launch::async, runStatePlays,
                                 StateRunRequest{document.machine, document.shop, options.plays,
                                                 options.hours, seed, threads, &control});
        while (played.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (interruptRequested())
                control.stop = true;
            if (showBar)
                bar.update(playsBefore + control.playsDone.load(),
                           std::chrono::steady_clock::now() - start);
        }
        playsBefore += options.plays;
        RunFigures simulated = runFigures(played.get(), document.machine, threads);
        reports.push_back({std::move(document), std::move(exact), std::move(simulated)});
    }
    bar.finish();
    return reports;
}

} // namespace

int analyzeMachineFiles(const AnalyzeOptions& options, std::uint64_t seed, int threads,
                        std::ostream& out, std::ostream& csv, std::ostream& errors) {
    std::vector<MachineDocument> machines;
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
        StateMachineFileResult read = readStateMachineFile(*text);
        if (const auto* error = std::get_if<MachineFileError>(&read)) {
            errors << "quilbo-analyze: " << path << ": " << error->message() << "\n";
            return exitBadOptions;
        }
        machines.push_back(std::get<MachineDocument>(std::move(read)));
    }
    catchInterrupts();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<MachineReport> analysed =
        playMachines(std::move(machines), options, seed, threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ReportRun run{options.plays, options.hours, seed, threads, seconds};
    out << (options.json ? machineReportJson(analysed, run)
                         : machineReportText(analysed, run, options.language))
        << std::flush;
    if (options.csvFile)
        csv << machineReportCsv(analysed, options.language) << std::flush;
    if (!out || !csv)
        return exitNotWritten;
    return reportComplete(analysed, run) ? exitSuccess : interruptedExitStatus();
}

std::string optionsMachineFile(const SettingsRecord& settings) {
    const TableMachine machine = tableMachineFor(settings);
    return stateMachineFileText({stateMachineOf(machine), shopTermsOf(machine)});
}

} // namespace quilbo
