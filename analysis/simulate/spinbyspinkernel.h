#pragma once

#include <cstdint>

#include "analysis/model/machine.h"
#include "analysis/model/playoutcome.h"
#include "analysis/simulate/chaintally.h"
#include "analysis/simulate/checkpoints.h"
#include "analysis/simulate/playrandom.h"

namespace quilbo {

// Plays one spin at a time with the live draw, step for step as the window's play: slow, and
// the reference the skip-ahead kernel is held to.
class SpinBySpinKernel {
public:
    explicit SpinBySpinKernel(const Machine& machine)
        : machine_(machine) {}

    // A chain still running after the last spin is played on to its end for `chains` only.
    PlayOutcome play(std::int64_t spins, PlayRandom& random, ChainTally& chains,
                     Checkpoints checkpoints = {}) const;

private:
    std::int64_t balanceOf(const PlayOutcome& outcome) const;

    Machine machine_;
};

} // namespace quilbo
