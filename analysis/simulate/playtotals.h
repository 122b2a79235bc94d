#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/simulate/chaintally.h"

namespace quilbo {

// Spins, hits and balls of a stretch of play. Balls are net: payouts less every spin's balls.
struct PlayTotals {
    std::array<std::int64_t, 4> spinsByMode{}; // by MachineMode, as `modeOf` gives a state's
    std::array<std::int64_t, 4> hitsByMode{};
    std::int64_t firstHits = 0;
    std::int64_t yuTimeStays = 0;
    double balls = 0;
    std::int64_t ticks = 0; // of the kernel's clock, a whole number of them to a spin

    std::int64_t normalSpins() const { return spinsByMode[0]; }
    std::int64_t spins() const;
    std::int64_t hits() const;
};

// What one play came to: its own spins, and its spins played on to the end
// of the cycle under way, so that whole cycles give the long-run figures without a bias.
struct StatePlayOutcome {
    PlayTotals play;
    PlayTotals wholeCycles;
    std::int64_t cycles = 0;
};

// Counts of events played to their end, the play's cycle under way included.
struct MachineEvents {
    ChainTally chains;     // indexed by length from 1
    double chainBalls = 0; // net balls of the chains
    double chainBallSquares = 0;
    std::vector<std::int64_t> entries; // by state: stays begun
    std::vector<std::int64_t> hits;    // by state: hits made in it

    explicit MachineEvents(std::size_t states = 0)
        : entries(states, 0)
        , hits(states, 0) {}
    MachineEvents& operator+=(const MachineEvents& other);
};

} // namespace quilbo
