#include "analysisjob.h"

#include <utility>

namespace quilbo {

namespace {

// How soon a stop reaches the workers; the end of the run is seen at once.
constexpr std::chrono::milliseconds stopLatency(20);

} // namespace

AnalysisJob::AnalysisJob(const AnalysisSetup& setup, RunRequest request)
    : setup_(setup)
    , request_(std::move(request))
    , run_(request_)
    , finisher_([this](std::stop_token stop) { finish(stop); }) {}

void AnalysisJob::finish(std::stop_token stop) {
    while (!run_.waitFor(stopLatency))
        if (stop.stop_requested() || stopRequested_.load(std::memory_order_relaxed))
            run_.requestStop();
    if (stop.stop_requested())
        return; // the job is going away: no one will read a report
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    report_ = analysisReport(setup_, request_, run_.result(), seconds);
    finished_.store(true, std::memory_order_release);
}

} // namespace quilbo
