#pragma once

#include <cstdint>

#include "analysis/model/machine.h"
#include "analysis/model/playoutcome.h"
#include "analysis/simulate/ballaccount.h"
#include "analysis/simulate/chaintally.h"
#include "analysis/simulate/checkpoints.h"
#include "analysis/simulate/geometricgap.h"
#include "analysis/simulate/playrandom.h"

namespace quilbo {

// Plays from hit to hit: the spins to the next hit come from the exact geometric law of the
// mode, the kind of the hit from the draw's numbers, and the balls and purchases of the
// spins in between are worked out in one step. The same law as spin by spin, in a few
// draws per hit.
class SkipAheadKernel {
public:
    explicit SkipAheadKernel(const Machine& machine);

    // A chain still running after the last spin is played on to its end for `chains` only.
    PlayOutcome play(std::int64_t spins, PlayRandom& random, ChainTally& chains,
                     Checkpoints checkpoints = {}) const;

private:
    struct Mode {
        SpinCost cost;
        int hitNumbers = 0;
        int kakuhenNumbers = 0;
        GeometricGap gap;
    };

    static Mode modeOf(const DrawOutcomes& draw, std::int64_t cost, std::int64_t ballsPerPurchase);
    static std::int64_t spinsToHit(const Mode& mode, PlayRandom& random);
    static std::int64_t exactGap(const GeometricGap& gap, double unit);
    static bool isKakuhenHit(const Mode& mode, PlayRandom& random);
    void finishChain(std::int64_t length, PlayRandom& random, ChainTally& chains) const;
    std::int64_t balanceOf(const BallAccount& account) const;

    Machine machine_;
    Mode normal_;
    Mode kakuhen_;
};

} // namespace quilbo
