#pragma once

#include <array>
#include <cstdint>

namespace quilbo {

// The normal-mode dry spells, in spins without a hit, that a run counts plays for.
inline constexpr std::array<std::int64_t, 3> drySpellThresholds{500, 1000, 1500};

// What one play of a number of spins came to.
struct PlayOutcome {
    std::int64_t balls = 0;
    std::int64_t investment = 0; // yen, as a negative number
    std::int64_t balance = 0;    // exchange value of the balls plus investment
    std::int64_t normalSpins = 0;
    std::int64_t kakuhenSpins = 0;
    std::int64_t normalModeHits = 0; // first hits, of either kind
    std::int64_t kakuhenModeHits = 0;
    std::int64_t chainsStarted = 0;   // kakuhen hits drawn in normal mode
    std::int64_t longestDrySpell = 0; // most normal-mode spins in a row without a hit

    std::int64_t hits() const { return normalModeHits + kakuhenModeHits; }
};

// One play of a run in a line of its own, for a spreadsheet.
struct PlaySummary {
    std::int64_t play = 0; // the number of its random stream
    std::int64_t balance = 0;
    std::int32_t hits = 0; // a play holds at most 10^8 spins
    std::int32_t chainsStarted = 0;
    std::int32_t longestDrySpell = 0;
};

} // namespace quilbo
