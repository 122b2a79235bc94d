#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "analysis/batch/runofplays.h"
#include "analysis/report/machinereport.h"

namespace quilbo {

// A machine of states analysed away from the caller's thread: its exact figures, then its
// plays on the run's workers, so that the caller only polls. Plain C++.
class MachineJob {
public:
    // `finished` is called on the job's own thread once the report is ready, never after the
    // job has begun to go away.
    MachineJob(MachineDocument document, const ReportRun& run, std::function<void()> finished);
    MachineJob(const MachineJob&) = delete;
    MachineJob& operator=(const MachineJob&) = delete;
    // Stops the plays under way and waits for the threads.
    ~MachineJob();

    std::int64_t plays() const { return run_.plays; }
    std::int64_t playsDone() const { return control_.playsDone.load(std::memory_order_relaxed); }
    // The plays under way are finished; the report holds the plays done.
    void requestStop() { control_.stop.store(true, std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Once finished, and once only.
    MachineReport takeReport() { return std::move(report_); }
    const ReportRun& run() const { return run_; }

private:
    void work();

    ReportRun run_;
    std::function<void()> onFinished_;
    RunControl control_;
    std::atomic<bool> leaving_ = false;
    std::atomic<bool> finished_ = false;
    MachineReport report_;
    std::jthread thread_; // last: it starts once everything above is in place
};

} // namespace quilbo
