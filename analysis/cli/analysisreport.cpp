#include "analysisreport.h"

namespace quilbo {

double AnalysisReport::hoursPerPlay() const {
    return static_cast<double>(options.spinsPerPlay) /
           static_cast<double>(options.settings.spinsPerHour);
}

RunRequest runRequest(const AnalyzeOptions& options, std::uint64_t seed, int threads) {
    return {machineFor(options.settings),
            options.plays,
            options.spinsPerPlay,
            seed,
            threads,
            options.kernel};
}

AnalysisReport analysisReport(const AnalyzeOptions& options, const RunRequest& request,
                              RunResult result, double seconds) {
    AnalysisReport report;
    report.options = options;
    report.seed = request.seed;
    report.threads = request.threads;
    report.seconds = seconds;
    report.complete = result.complete;
    report.machine = request.machine;
    report.simulated = simulatedFigures(std::move(result), report.hoursPerPlay());
    report.exact = exactModel(report.machine, options.spinsPerPlay);
    return report;
}

} // namespace quilbo
