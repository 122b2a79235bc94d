#include "analysis/batch/batchrun.h"

#include <algorithm>
#include <cassert>

#include "analysis/batch/runlimits.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/skipaheadkernel.h"
#include "analysis/simulate/spinbyspinkernel.h"

namespace quilbo {

namespace {

// Small enough that the last batches spread over every worker, large enough that the shared
// counters are touched rarely.
std::int64_t batchSizeFor(std::int64_t plays, int threads) {
    return std::clamp<std::int64_t>(plays / (static_cast<std::int64_t>(threads) * 32), 1, 256);
}

static_assert(maxSpinsPerPlay <= INT32_MAX, "a play's counts fit a summary");

PlaySummary summaryOf(std::int64_t play, const PlayOutcome& outcome) {
    return {play, outcome.balance, static_cast<std::int32_t>(outcome.hits()),
            static_cast<std::int32_t>(outcome.chainsStarted),
            static_cast<std::int32_t>(outcome.longestDrySpell)};
}

} // namespace

BatchRun::BatchRun(const RunRequest& request)
    : request_(request) {
    const std::int64_t plays = std::max<std::int64_t>(request.plays, 0);
    batchSize_ = batchSizeFor(plays, std::max(request.threads, 1));
    batchCount_ = (plays + batchSize_ - 1) / batchSize_;
    balances_.resize(static_cast<std::size_t>(plays));
    if (request.keepSummaries)
        summaries_.resize(static_cast<std::size_t>(plays));
    assert(std::is_sorted(request.checkpointSpins.begin(), request.checkpointSpins.end()));
    assert(request.checkpointSpins.empty() ||
           request.checkpointSpins.back() <= request.spinsPerPlay);
    if (!request.checkpointSpins.empty())
        playsWithCheckpoints_ = std::min(plays, maxPlaysWithCheckpoints);
    checkpointBalances_.resize(static_cast<std::size_t>(playsWithCheckpoints_) *
                               request.checkpointSpins.size());
    playsDoneInBatch_.resize(static_cast<std::size_t>(batchCount_));
    const std::int64_t threads =
        batchCount_ > 0 ? std::clamp<std::int64_t>(request.threads, 1, batchCount_) : 0;
    tallies_.resize(static_cast<std::size_t>(threads));
    workersRunning_ = static_cast<int>(tallies_.size());

    if (request.kernel == KernelChoice::skipAhead)
        startWorkers(SkipAheadKernel(request.machine));
    else
        startWorkers(SpinBySpinKernel(request.machine));
}

template <class Kernel> void BatchRun::startWorkers(const Kernel& kernel) {
    for (RunTally& tally : tallies_)
        workers_.emplace_back(
            [this, kernel, &tally](std::stop_token stop) { work(stop, kernel, tally); });
}

template <class Kernel>
void BatchRun::work(std::stop_token stop, const Kernel& kernel, RunTally& result) {
    // Counted on the worker's own stack: tallies side by side would share cache lines.
    RunTally tally;
    const auto plays = static_cast<std::int64_t>(balances_.size());
    while (!stop.stop_requested()) {
        const std::int64_t batch = nextBatch_.fetch_add(1, std::memory_order_relaxed);
        if (batch >= batchCount_)
            break;
        const std::int64_t first = batch * batchSize_;
        const std::int64_t last = std::min(plays, first + batchSize_);
        std::int64_t play = first;
        for (; play < last && !stop.stop_requested(); ++play) {
            PlayRandom random(request_.seed, static_cast<std::uint64_t>(play));
            const PlayOutcome outcome =
                kernel.play(request_.spinsPerPlay, random, tally.chains, checkpointsOf(play));
            balances_[static_cast<std::size_t>(play)] = outcome.balance;
            if (!summaries_.empty())
                summaries_[static_cast<std::size_t>(play)] = summaryOf(play, outcome);
            tally.add(outcome);
        }
        playsDoneInBatch_[static_cast<std::size_t>(batch)] = play - first;
        playsDone_.fetch_add(play - first, std::memory_order_relaxed);
    }
    result = tally;
    workerEnded();
}

Checkpoints BatchRun::checkpointsOf(std::int64_t play) {
    if (play >= playsWithCheckpoints_)
        return {};
    const std::size_t count = request_.checkpointSpins.size();
    return {request_.checkpointSpins,
            std::span(checkpointBalances_).subspan(static_cast<std::size_t>(play) * count, count)};
}

void BatchRun::workerEnded() {
    std::lock_guard lock(endMutex_);
    if (--workersRunning_ == 0)
        ended_.notify_all();
}

bool BatchRun::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(endMutex_);
    return ended_.wait_for(lock, timeout, [this] { return workersRunning_ == 0; });
}

void BatchRun::requestStop() {
    for (std::jthread& worker : workers_)
        worker.request_stop();
}

RunResult BatchRun::result() {
    for (std::jthread& worker : workers_)
        if (worker.joinable())
            worker.join();
    RunResult result;
    for (const RunTally& tally : tallies_)
        result.tally += tally;
    result.complete = result.tally.plays == static_cast<std::int64_t>(balances_.size());
    if (result.complete) {
        result.balances = std::move(balances_);
        result.checkpointBalances = std::move(checkpointBalances_);
        result.summaries = std::move(summaries_);
        return result;
    }
    result.balances.reserve(static_cast<std::size_t>(result.tally.plays));
    const auto checkpoints = static_cast<std::int64_t>(request_.checkpointSpins.size());
    for (std::int64_t batch = 0; batch < batchCount_; ++batch) {
        const std::int64_t first = batch * batchSize_;
        const std::int64_t end = first + playsDoneInBatch_[static_cast<std::size_t>(batch)];
        result.balances.insert(result.balances.end(), balances_.begin() + first,
                               balances_.begin() + end);
        if (!summaries_.empty())
            result.summaries.insert(result.summaries.end(), summaries_.begin() + first,
                                    summaries_.begin() + end);
        const std::int64_t noted = std::min(end, playsWithCheckpoints_);
        if (noted > first)
            result.checkpointBalances.insert(result.checkpointBalances.end(),
                                             checkpointBalances_.begin() + first * checkpoints,
                                             checkpointBalances_.begin() + noted * checkpoints);
    }
    return result;
}

RunResult runPlays(const RunRequest& request) {
    BatchRun run(request);
    return run.result();
}

} // namespace quilbo
