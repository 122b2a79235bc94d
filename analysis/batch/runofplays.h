#pragma once

#include <atomic>
#include <cstdint>

#include "analysis/batch/momentsums.h"
#include "analysis/batch/playslots.h"
#include "analysis/simulate/playtotals.h"

namespace quilbo {

// The whole-cycle values of a play that a run keeps moments of, by index.
enum CycleValue : std::size_t {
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

// What a run of plays of a machine came to.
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

} // namespace quilbo
