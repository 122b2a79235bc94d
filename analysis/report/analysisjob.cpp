#include "analysis/report/analysisjob.h"

namespace quilbo {

namespace {

// How soon a stop reaches the workers; the end of the run is seen at once.
constexpr std::chrono::milliseconds stopLatency(20);

} // namespace

AnalysisJob::AnalysisJob(const AnalysisSetup& setup, RunRequest request,
                         std::function<void()> finished)
    : setup_(setup)
    , request_(std::move(request))
    , onFinished_(std::move(finished))
    , thread_([this](std::stop_token stop) { work(stop); }) {}

std::int64_t AnalysisJob::playsDone() const {
    return started_.load(std::memory_order_acquire) ? run_->playsDone() : 0;
}

void AnalysisJob::work(std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    run_.emplace(request_);
    started_.store(true, std::memory_order_release);
    while (!run_->waitFor(stopLatency))
        if (stop.stop_requested() || stopRequested_.load(std::memory_order_relaxed))
            run_->requestStop();
    if (stop.stop_requested())
        return; // the job is going away: no one will read a report
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report_ = analysisReport(setup_, request_, run_->result(), seconds);
    finished_.store(true, std::memory_order_release);
    onFinished_();
}

} // namespace quilbo
