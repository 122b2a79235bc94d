#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/model/machine.h"
#include "analysis/model/playoutcome.h"

namespace quilbo {

// A chain: the kakuhen hit drawn in normal mode that starts it, the kakuhen hits drawn in
// kakuhen mode, and the normal hit that closes it.
struct ChainLaw {
    bool closes = false;          // false when kakuhen mode never draws a normal hit
    double goesOnProbability = 0; // a hit in kakuhen mode is a kakuhen hit
    double meanLength = 0;        // when it closes

    double lengthProbability(int length) const;
    double atLeastProbability(int length) const;
};

// From one first hit (a hit drawn in normal mode) to the next, in the long run.
struct CycleLaw {
    bool exists = false; // first hits come, and every chain closes
    double hits = 0;
    double normalSpins = 0;
    double kakuhenSpins = 0;
    double netBalls = 0; // payouts less the cost of every spin, purchases aside

    double spins() const { return normalSpins + kakuhenSpins; }
};

// Expected counts of one play of a given number of spins from a fresh start.
struct PlayExpectation {
    double normalSpins = 0;
    double kakuhenSpins = 0;
    double normalModeHits = 0;
    double kakuhenModeHits = 0;
    double chainsStarted = 0;

    double hits() const { return normalModeHits + kakuhenModeHits; }
};

// The figures of the machine's Markov chain, without simulation.
struct ExactModel {
    ChainLaw chain;
    CycleLaw cycle;
    // Net balls per spin once the start is forgotten, purchases aside.
    double longRunBallsPerSpin = 0;
    // Spins per 1000 yen at which the balls of a long play neither grow nor shrink.
    std::optional<double> ballBreakEven;
    // Spins per 1000 yen at which play bought with cash breaks even at the exchange price.
    std::optional<double> cashBreakEven;
    PlayExpectation perPlay;
    // That a given run of that many normal-mode spins brings no hit.
    std::array<double, drySpellThresholds.size()> drySpellPerRun{};
    // That a play has such a dry spell somewhere.
    std::array<double, drySpellThresholds.size()> playsWithDrySpell{};
};

ExactModel exactModel(const Machine& machine, std::int64_t spinsPerPlay);

// The chance that a play of `spins` spins from a fresh start has at least `length` normal-mode
// spins in a row without a hit. Work in proportion to `spins`, memory to `length`.
double drySpellChance(const Machine& machine, std::int64_t spins, std::int64_t length);

} // namespace quilbo
