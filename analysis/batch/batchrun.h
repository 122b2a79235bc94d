#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "analysis/batch/playslots.h"
#include "analysis/batch/runtally.h"
#include "analysis/model/machine.h"
#include "analysis/model/playoutcome.h"
#include "analysis/simulate/checkpoints.h"

namespace quilbo {

enum class KernelChoice { skipAhead, spinBySpin };

struct RunRequest {
    Machine machine;
    std::int64_t plays = 0;
    std::int64_t spinsPerPlay = 0;
    std::uint64_t seed = 0;
    int threads = 1;
    KernelChoice kernel = KernelChoice::skipAhead;
    // Increasing, none beyond spinsPerPlay; noted by the first plays up to
    // maxPlaysWithCheckpoints.
    std::vector<std::int64_t> checkpointSpins = {};
    bool keepSummaries = false; // a line per play, at 32 bytes a play
};

// Enough plays for a spread of the balance on the way that no chart could tell from that of
// more, in at most 7.7 MB (48 balances of 8 bytes a play), and little time.
inline constexpr std::int64_t maxPlaysWithCheckpoints = 20'000;

struct RunResult {
    RunTally tally;
    PlaySlots<std::int64_t> balances; // of the plays done, in the order of their numbers
    // Of the plays done that noted them, play after play, one per checkpoint.
    PlaySlots<std::int64_t> checkpointBalances;
    // Of the plays done, by play number, when the request asked for them.
    PlaySlots<PlaySummary> summaries;
    bool complete = false;
};

// A run of many independent plays on a fixed pool of worker threads, each of which takes the
// next batch of plays until none is left or the run is asked to stop. Play i draws from its
// own stream of (seed, i) and lands in its own slot, so the result does not depend on the
// number of threads or on which thread played what.
class BatchRun {
public:
    explicit BatchRun(const RunRequest& request);
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    std::int64_t playsDone() const { return playsDone_.load(std::memory_order_relaxed); }
    // True once every worker has ended.
    bool waitFor(std::chrono::milliseconds timeout);
    // Each worker ends after the play it is on.
    void requestStop();
    // Waits for the workers, then collects the plays done.
    RunResult result();

private:
    template <class Kernel> void startWorkers(const Kernel& kernel);
    template <class Kernel> void work(std::stop_token stop, const Kernel& kernel, RunTally& result);
    Checkpoints checkpointsOf(std::int64_t play);
    void workerEnded();

    RunRequest request_;
    std::int64_t batchSize_ = 1;
    std::int64_t batchCount_ = 0;
    std::int64_t playsWithCheckpoints_ = 0;
    PlaySlots<std::int64_t> balances_;
    PlaySlots<std::int64_t> checkpointBalances_;
    PlaySlots<PlaySummary> summaries_;
    std::vector<std::int64_t> playsDoneInBatch_;
    std::vector<RunTally> tallies_;
    // Apart, so that taking a batch and counting plays do not contend for one cache line.
    alignas(64) std::atomic<std::int64_t> nextBatch_ = 0;
    alignas(64) std::atomic<std::int64_t> playsDone_ = 0;
    std::mutex endMutex_;
    std::condition_variable ended_;
    int workersRunning_ = 0;
    std::vector<std::jthread> workers_; // last: they start once everything above is in place
};

// Runs to the end on the calling thread's behalf.
RunResult runPlays(const RunRequest& request);

} // namespace quilbo
