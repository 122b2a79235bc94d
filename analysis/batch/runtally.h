#pragma once

#include <array>
#include <cstdint>

#include "analysis/model/playoutcome.h"
#include "analysis/simulate/chaintally.h"
#include "analysis/simulate/widecount.h"

namespace quilbo {

// The counts of many plays. Every field is a whole number, so tallies add up to the same
// result in any order and a run is reproducible whatever the number of threads.
struct RunTally {
    std::int64_t plays = 0;
    std::int64_t normalSpins = 0;
    std::int64_t kakuhenSpins = 0;
    std::int64_t normalModeHits = 0;
    std::int64_t kakuhenModeHits = 0;
    std::int64_t chainsStarted = 0;
    WideCount hitSquares = 0;
    WideCount chainSquares = 0;
    std::array<std::int64_t, drySpellThresholds.size()> playsWithDrySpell{};
    ChainTally chains;

    std::int64_t hits() const { return normalModeHits + kakuhenModeHits; }
    void add(const PlayOutcome& play);
    RunTally& operator+=(const RunTally& other);
    friend bool operator==(const RunTally&, const RunTally&) = default;
};

} // namespace quilbo
