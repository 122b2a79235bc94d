#pragma once

#include <array>
#include <cstdint>

#include "analysis/model/playoutcome.h"
#include "analysis/simulate/widecount.h"

namespace quilbo {

// Chains of this length and longer share the last row of the distribution.
inline constexpr int longestListedChain = 11;

// The lengths of chains, each counted once, when it closes.
struct ChainTally {
    // Indexed by length, the last entry holding the longer ones. A chain of the options' machine
    // is at least 2 long; one of a table machine at least 1.
    std::array<std::int64_t, longestListedChain + 1> byLength{};
    std::int64_t closed = 0;
    std::int64_t lengthSum = 0;
    WideCount lengthSquares = 0;
    // Chains in a machine whose kakuhen mode never ends.
    std::int64_t unending = 0;

    void recordClosed(std::int64_t length);
    void recordUnending() { ++unending; }
    ChainTally& operator+=(const ChainTally& other);
    friend bool operator==(const ChainTally&, const ChainTally&) = default;
};

// The chain a play of the options' machine is in, as both of its kernels keep it: the mode of
// the next spin and the kakuhen hits drawn since the chain began.
struct OpenChain {
    bool inKakuhen = false;
    std::int64_t kakuhenHits = 0;

    // Counts a hit in the mode it is made in, and closes the chain that a hit without kakuhen
    // ends.
    void hit(bool kakuhenHit, PlayOutcome& outcome, ChainTally& chains) {
        if (inKakuhen) {
            ++outcome.kakuhenModeHits;
        } else {
            ++outcome.normalModeHits;
            if (kakuhenHit)
                ++outcome.chainsStarted;
        }
        if (kakuhenHit) {
            ++kakuhenHits;
            inKakuhen = true;
        } else {
            if (inKakuhen)
                chains.recordClosed(kakuhenHits + 1);
            kakuhenHits = 0;
            inKakuhen = false;
        }
    }
};

} // namespace quilbo
