#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "analysis/batch/momentsums.h"
#include "analysis/batch/playslots.h"
#include "analysis/model/tablemachine.h"
#include "analysis/tableplay.h"

namespace quilbo {

// The whole-cycle values of a play that the run keeps moments of, by index.
enum CycleValue : std::size_t {
    normalModeSpins,
    kakuhenModeSpins,
    stModeSpins,
    jitanModeSpins,
    normalModeHits,
    kakuhenModeHits,
    stModeHits,
    jitanModeHits,
    cycleHits,
    cycleFirstHits,
    cycleSpins,
    cycleBalls,
    cycleHours,
    cycleYen,
    cycleYuTimeStays,
    cycleValueCount
};

// Lets another thread follow a run and end it early.
struct RunControl {
    std::atomic<bool> stop = false; // each worker ends after the play it is on
    std::atomic<std::int64_t> playsDone = 0;
};

struct TableRunRequest {
    TableMachine machine;
    std::int64_t plays = 0;
    double hours = 8;
    std::uint64_t seed = 0;
    int threads = 1;
    RunControl* control = nullptr;
};

struct RunOfPlays {
    std::int64_t plays = 0;             // done: fewer than asked when the run was stopped
    MomentSums<cycleValueCount> cycles; // one sample a play
    MachineEvents events;
    PlaySlots<double> playYen; // each play's own spins valued at the shop, by play number
    // The hours of the plays as played: whole spins within their hours.
    double playHoursSum = 0;
    double shortestPlayHours = 0;
    double longestPlayHours = 0;
};

// The value in yen of net balls at the shop: balls won beyond the support's spins at the sell
// price, less the balls of the normal spins at the own-ball share's mix of prices.
double yenOf(const TableMachine& machine, const PlayTotals& totals);

// Plays on `threads` workers; play i draws from its own stream of (seed, i), and batches of a
// fixed size are added up in their order, so the result is the same on any number of threads.
RunOfPlays runTablePlays(const TableRunRequest& request);

} // namespace quilbo
