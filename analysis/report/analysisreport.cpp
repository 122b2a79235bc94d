#include "analysis/report/analysisreport.h"

#include <algorithm>
#include <thread>

#include "analysis/simulate/checkpoints.h"

namespace quilbo {

double AnalysisReport::hoursPerPlay() const {
    return static_cast<double>(setup.spinsPerPlay) /
           static_cast<double>(setup.settings.spinsPerHour);
}

RunRequest runRequest(const AnalysisSetup& setup, std::uint64_t seed, int threads) {
    RunRequest request{
        machineFor(setup.settings), setup.plays, setup.spinsPerPlay, seed, threads, setup.kernel};
    request.checkpointSpins = checkpointSpins(setup.spinsPerPlay, setup.settings.spinsPerHour);
    return request;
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
    // The spread over the hours beside the figures of the final balances, each on threads
    // of its own.
    const PlaySlots<std::int64_t> checkpointBalances = std::move(result.checkpointBalances);
    std::jthread spread([&] {
        report.spread =
            balanceSpread(checkpointBalances, request.checkpointSpins, setup.settings.spinsPerHour,
                          std::max(request.threads - 1, 1));
    });
    report.simulated = simulatedFigures(std::move(result), report.hoursPerPlay(), request.threads);
    report.exact = exactModel(report.machine, setup.spinsPerPlay);
    spread.join();
    return report;
}

} // namespace quilbo
