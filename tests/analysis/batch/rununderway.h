#pragma once

#include <chrono>

#include "analysis/batch/batchrun.h"

namespace quilbo {

// Waits until the workers have finished a play, however late they were started, and tells
// whether the run still goes on: a stop asked for after that keeps at least that play.
inline bool someDoneAndStillRunning(BatchRun& run) {
    while (run.playsDone() == 0)
        if (run.waitFor(std::chrono::milliseconds(1)))
            return false;
    return !run.waitFor(std::chrono::milliseconds(0));
}

} // namespace quilbo
