#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "analysis/batch/batchrun.h"
#include "analysis/cli/analyzeoptions.h"
#include "analysis/cli/interrupt.h"
#include "analysis/cli/jsonreport.h"
#include "analysis/cli/machineanalysis.h"
#include "analysis/cli/progressbar.h"
#include "analysis/cli/storedsettings.h"
#include "analysis/cli/wholefile.h"
#include "analysis/report/analysisreport.h"
#include "analysis/report/csvtables.h"
#include "analysis/report/textreport.h"
#include "platform/console/utf8console.h"

namespace {

using namespace quilbo;

std::uint64_t freshSeed() {
    std::random_device device;
    // The first draw fills the upper 32 bits and the second the lower: draws of 1 and 2 give
    // 0x100000002. Without the cast the shift would be as wide as a 32-bit operand and undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int everyCore() {
    // `hardware_concurrency` returns 0 when the count is unknown; the run still gets one thread.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// Plays the run, with a progress bar for long ones; Ctrl+C ends it after the plays under way.
RunResult play(const RunRequest& request, bool showBar) {
    const auto start = std::chrono::steady_clock::now();
    BatchRun run(request);
    ProgressBar bar(stderr, request.plays);
    // Waking every 50 ms lets the loop notice Ctrl+C and refresh the bar. After a stop request it
    // keeps waiting until the run reports its end.
    while (!run.waitFor(std::chrono::milliseconds(50))) {
        if (interruptRequested())
            run.requestStop();
        if (showBar)
            bar.update(run.playsDone(), std::chrono::steady_clock::now() - start);
    }
    bar.finish();
    return run.result();
}

// A full disk or a closed stream shows only once what was written is flushed.
bool finished(std::ostream& out, const char* what) {
    out.flush();
    if (out)
        return true;
    // Copied at once, since writing to `std::cerr` may change `errno`. Zero means no reason is
    // known, and the message then ends without one.
    const int error = errno;
    std::cerr << "quilbo-analyze: " << what << " could not be written"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return false;
}

bool written(std::ostream& out, const std::string& text, const char* what) {
    out << text;
    return finished(out, what);
}

// Into the file of --output, whole or not at all, or else onto standard output.
bool delivered(const AnalyzeOptions& options, const std::string& text, const char* what) {
    if (!options.outputFile) {
        errno = 0;
        return written(std::cout, text, what);
    }
    const auto failure =
        writeWholeFile(*options.outputFile, [&](std::ostream& out) { out << text; });
    if (failure)
        std::cerr << "quilbo-analyze: " << what << " could not be written: " << *failure << "\n";
    return !failure;
}

bool csvWritten(const std::string& file, const std::function<void(std::ostream&)>& write) {
    const auto failure = writeWholeFile(file, write);
    if (failure)
        std::cerr << "quilbo-analyze: the CSV file could not be written: " << *failure << "\n";
    return !failure;
}

int analyze(const AnalyzeOptions& options) {
    RunRequest request = runRequest(options, options.seed.value_or(freshSeed()),
                                    options.threads > 0 ? options.threads : everyCore());
    request.keepSummaries = options.csvFile.has_value();
    catchInterrupts();
    const auto start = std::chrono::steady_clock::now();
    RunResult result = play(request, !options.quiet && isTerminal(stderr));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const PlaySlots<PlaySummary> summaries = std::move(result.summaries);
    const AnalysisReport report = analysisReport(options, request, std::move(result), seconds);
    if (!delivered(options, options.json ? jsonReport(report) : textReport(report), "the report"))
        return exitNotWritten;
    // After the report, so that a closed standard output cannot pass its number to the file.
    if (options.csvFile && !csvWritten(*options.csvFile, [&](std::ostream& csv) {
            writePlaysCsv(csv, report, summaries);
        }))
        return exitNotWritten;
    return report.complete ? exitSuccess : interruptedExitStatus();
}

} // namespace

// An exception that gets this far is a fault of the program itself (an option table CLI11
// refuses, a text that is not UTF-8 for the JSON writer): it ends the run as uncaught.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    const Utf8Console console;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseAnalyzeOptions(arguments, storedSettings);
    if (std::holds_alternative<HelpRequested>(parsed))
        return written(std::cout, usageText(), "the help") ? exitSuccess : exitNotWritten;
    if (std::holds_alternative<VersionRequested>(parsed))
        return written(std::cout, versionText(), "the version") ? exitSuccess : exitNotWritten;
    if (const auto* error = std::get_if<OptionError>(&parsed)) {
        std::cerr << "quilbo-analyze: " << error->message
                  << "\nTry 'quilbo-analyze --help' for the options.\n";
        return exitBadOptions;
    }
    const auto& options = std::get<AnalyzeOptions>(parsed);
    for (const std::string& note : options.notes)
        std::cerr << "quilbo-analyze: " << note << "\n";
    if (options.writeMachine)
        return delivered(options, optionsMachineFile(options.settings), "the machine file")
                   ? exitSuccess
                   : exitNotWritten;
    if (!options.machineFiles.empty()) {
        std::ostringstream report;
        std::ostringstream tables;
        const int status = analyzeMachineFiles(options, options.seed.value_or(freshSeed()),
                                               options.threads > 0 ? options.threads : everyCore(),
                                               report, tables, std::cerr);
        if (status == exitBadOptions)
            return status;
        if (!delivered(options, report.str(), "the report"))
            return exitNotWritten;
        if (options.csvFile &&
            !csvWritten(*options.csvFile, [&](std::ostream& csv) { csv << tables.str(); }))
            return exitNotWritten;
        return status;
    }
    return analyze(options);
}
