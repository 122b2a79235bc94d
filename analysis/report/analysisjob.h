#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "analysis/batch/batchrun.h"
#include "analysis/report/analysisreport.h"

namespace quilbo {

// One analysis away from the caller's thread: the run is set up and collected, and the
// figures worked out, on a thread of the job's own, the plays on the batch run's workers, so
// that the caller only ever polls. Plain C++.
class AnalysisJob {
public:
    // `finished` is called on the job's own thread once the report is ready, never after the
    // job has begun to go away.
    AnalysisJob(const AnalysisSetup& setup, RunRequest request, std::function<void()> finished);
    AnalysisJob(const AnalysisJob&) = delete;
    AnalysisJob& operator=(const AnalysisJob&) = delete;
    // Stops the plays under way and waits for the threads.
    ~AnalysisJob() = default;

    std::int64_t plays() const { return request_.plays; }
    std::int64_t playsDone() const;
    // The plays under way are finished; the report holds the plays done.
    void requestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Once finished, and once only.
    AnalysisReport takeReport() { return std::move(report_); }

private:
    void work(std::stop_token stop);

    AnalysisSetup setup_;
    RunRequest request_;
    std::function<void()> onFinished_;
    // Set up on the job's thread, which the arrays of a large run would keep a while; the
    // flag tells the caller when it may look.
    std::optional<BatchRun> run_;
    std::atomic<bool> started_ = false;
    std::atomic<bool> stopRequested_ = false;
    std::atomic<bool> finished_ = false;
    AnalysisReport report_;
    std::jthread thread_; // last: it starts once everything above is in place
};

} // namespace quilbo
