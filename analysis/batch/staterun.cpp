#include "analysis/batch/staterun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/statekernel.h"

namespace quilbo {

namespace {

// Batches are fixed by the number of plays alone, so that the sums come out the same on any
// number of threads; a thousand of them at most keep their tallies small.
std::int64_t playsPerBatchOf(std::int64_t plays) {
    return std::max<std::int64_t>(64, (plays + 1023) / 1024);
}

struct Batch {
    std::int64_t plays = 0; // done, from the batch's first
    MomentSums<cycleValueCount> cycles;
    MachineEvents events;
    double hours = 0;
    double shortestHours = std::numeric_limits<double>::infinity();
    double longestHours = 0;
};

double hoursOf(const PlayTotals& totals, const StateKernel& kernel) {
    return static_cast<double>(totals.ticks) / static_cast<double>(kernel.ticksPerHour());
}

std::array<double, cycleValueCount> cycleValues(const StateKernel& kernel,
                                                const PlayTotals& totals) {
    std::array<double, cycleValueCount> values{};
    values[cycleHits] = static_cast<double>(totals.hits());
    values[cycleFirstHits] = static_cast<double>(totals.firstHits);
    values[cycleSpins] = static_cast<double>(totals.spins());
    values[cycleBalls] = totals.balls;
    values[cycleHours] = hoursOf(totals, kernel);
    values[cycleYen] = kernel.yenOf(totals);
    values[cycleYuTimeStays] = static_cast<double>(totals.yuTimeStays);
    return values;
}

} // namespace

RunOfPlays runStatePlays(const StateRunRequest& request) {
    const StateKernel kernel(request.machine, request.shop);
    const auto ticks = static_cast<std::int64_t>(
        std::floor(request.hours * static_cast<double>(kernel.ticksPerHour())));
    const std::int64_t plays = std::max<std::int64_t>(request.plays, 0);
    const std::int64_t playsPerBatch = playsPerBatchOf(plays);
    const std::int64_t batchCount = (plays + playsPerBatch - 1) / playsPerBatch;
    std::vector<Batch> batches(static_cast<std::size_t>(batchCount),
                               Batch{0, {}, MachineEvents(kernel.stateCount())});
    RunOfPlays result;
    result.playYen.resize(static_cast<std::size_t>(plays));
    RunControl* const control = request.control;
    std::atomic<std::int64_t> nextBatch = 0;
    const auto work = [&] {
        for (std::int64_t batch = nextBatch++; batch < batchCount; batch = nextBatch++) {
            Batch& into = batches[static_cast<std::size_t>(batch)];
            const std::int64_t last = std::min(plays, (batch + 1) * playsPerBatch);
            for (std::int64_t play = batch * playsPerBatch; play < last; ++play) {
                if (control && control->stop.load(std::memory_order_relaxed))
                    return;
                PlayRandom random(request.seed, static_cast<std::uint64_t>(play));
                const StatePlayOutcome outcome = kernel.play(ticks, random, into.events);
                into.cycles.add(cycleValues(kernel, outcome.wholeCycles));
                result.playYen[static_cast<std::size_t>(play)] = kernel.yenOf(outcome.play);
                const double hours = hoursOf(outcome.play, kernel);
                into.hours += hours;
                into.shortestHours = std::min(into.shortestHours, hours);
                into.longestHours = std::max(into.longestHours, hours);
                ++into.plays;
                if (control)
                    control->playsDone.fetch_add(1, std::memory_order_relaxed);
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        const auto threads =
            std::clamp<std::int64_t>(request.threads, 1, std::max<std::int64_t>(batchCount, 1));
        for (std::int64_t i = 0; i < threads; ++i)
            workers.emplace_back(work);
    }
    result.events = MachineEvents(kernel.stateCount());
    result.shortestPlayHours = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < batches.size(); ++index) {
        const Batch& batch = batches[index];
        // A stopped run keeps the plays done, each batch's from its first, in their order.
        const auto first =
            result.playYen.begin() + static_cast<std::ptrdiff_t>(index) * playsPerBatch;
        std::copy(first, first + batch.plays, result.playYen.begin() + result.plays);
        result.plays += batch.plays;
        result.cycles += batch.cycles;
        result.events += batch.events;
        result.playHoursSum += batch.hours;
        result.shortestPlayHours = std::min(result.shortestPlayHours, batch.shortestHours);
        result.longestPlayHours = std::max(result.longestPlayHours, batch.longestHours);
    }
    result.playYen.resize(static_cast<std::size_t>(result.plays));
    if (result.plays == 0)
        result.shortestPlayHours = 0;
    return result;
}

} // namespace quilbo
