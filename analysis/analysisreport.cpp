#include "analysisreport.h"

namespace quilbo {

double AnalysisReport::hoursPerPlay() const {
    return static_cast<double>(setup.spinsPerPlay) /
           static_cast<double>(setup.settings.spinsPerHour);
}

RunRequest runRequest(const AnalysisSetup& setup, std::uint64_t seed, int threads) {
    return {
        machineFor(setup.settings), setup.plays, setup.spinsPerPlay, seed, threads, setup.kernel};
}

AnalysisReport analysisReport(const AnalysisSetup& setup, const RunRequest& request,
                              RunResult result, double seconds) {
    AnalysisReport report;
    report.setup = setup;
    report.seed = request.seed;
    report.threads = request.threads;
    report.seconds = seconds;
    report.complete = result.complete;
    report.machine = request.machine;
    report.spread = balanceSpread(result.checkpointBalances, request.checkpointSpins,
                                  setup.settings.spinsPerHour);
    report.simulated = simulatedFigures(std::move(result), report.hoursPerPlay());
    report.exact = exactModel(report.machine, setup.spinsPerPlay);
    return report;
}

} // namespace quilbo
