#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "analysisreport.h"
#include "batchrun.h"

namespace quilbo {

// One analysis away from the caller's thread: the plays on the batch run's workers, then the
// figures on a thread of the job's own, so that the caller only ever polls. Plain C++.
class AnalysisJob {
public:
    AnalysisJob(const AnalysisSetup& setup, RunRequest request);
    AnalysisJob(const AnalysisJob&) = delete;
    AnalysisJob& operator=(const AnalysisJob&) = delete;
    // Stops the plays under way and waits for the threads.
    ~AnalysisJob() = default;

    std::int64_t plays() const { return request_.plays; }
    std::int64_t playsDone() const { return run_.playsDone(); }
    // The plays under way are finished; the report holds the plays done.
    void requestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Once finished, and once only.
    AnalysisReport takeReport() { return std::move(report_); }

private:
    void finish(std::stop_token stop);

    AnalysisSetup setup_;
    RunRequest request_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    BatchRun run_;
    std::atomic<bool> stopRequested_ = false;
    std::atomic<bool> finished_ = false;
    AnalysisReport report_;
    std::jthread finisher_; // last: it starts once everything above is in place
};

} // namespace quilbo
