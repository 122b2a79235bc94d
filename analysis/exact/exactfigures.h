#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/model/statemachine.h"

namespace quilbo {

// The chains' lengths, from the first hit to the machine's return to play without the support,
// over the long run's mix of first hits.
struct ChainLengths {
    std::vector<double> share; // [n - 1]: a chain of n hits, listed until the rest is below 1e-12
    double longer = 0;         // the chains longer than the list
    double meanLength = 0;
    double netBalls = 0; // payouts less the balls of the support's spins, first hit to the end
};

// Per state, its part of the long run: "where the money is made".
struct StateFigures {
    double spinShare = 0;
    double timeShare = 0;       // of the hours, its spins' and its hits' rounds'
    double netBallsPerSpin = 0; // its hits and events less its spins, per spin of the machine
    double yenPerSpin = 0;      // the same at the shop's prices and own-ball share
    double hitShare = 0;        // of the hits, the part made in it
    // For a state of a fixed number of spins: the chance that a stay in it ends in a hit, of
    // the stays as they are played, those the 遊タイム cuts short too.
    std::optional<double> stayHitChance;
};

// Spins per 1000 yen at which play breaks even; none when no rate can.
struct BreakEvens {
    std::optional<double> cash;
    std::optional<double> mixed; // at the shop's own-ball share
    std::optional<double> ownBalls;
};

struct BorderRow {
    double ballsPer100Yen = 0;
    double sellPrice = 0;
    BreakEvens breakEven;
};

// The exchange rates of the border table as a 4-yen shop says them, in balls per 100 yen:
// 等価 first. A shop of another buy price has them in proportion.
inline constexpr std::array<double, 5> borderRatesAt4Yen{25, 28, 30, 33, 40};

// 期待値 by the spin one sits down at: the yen of playing from a start counter (spins counted
// towards the 遊タイム since the last hit, in normal play) until the first chain has ended,
// and until the hours of a play are over.
struct StartCounterValues {
    std::int64_t yuTimeAfter = 0; // T; 0 without 遊タイム, where every start is worth the same
    std::vector<double> yen;      // by counter, 0 to T
    std::vector<double> spinsToFirstHit;
    std::vector<std::int64_t> tableCounters; // the counters a table shows
    std::optional<std::int64_t> breakEven;   // the least counter worth 0 yen or more
    double hours = 0;
    // By table counter, the yen until `hours` are over; empty for a machine beyond the solver.
    std::vector<double> yenForHours;

    double yenFrom(std::int64_t counter) const;
};

// The exact long-run figures of a machine at a shop.
struct ExactFigures {
    bool exists = false; // every state that can be reached is left, and hits come
    // The machine lies beyond what the solver takes on: a count towards the 遊タイム and states
    // of fixed length too long together, or states that end after too many hits.
    bool tooLarge = false;
    double hitsPerFirstHit = 0;
    double spinsPerFirstHit = 0;
    double spinsPerHour = 0;
    double ballsPerSpin = 0;
    double yenPerSpin = 0;
    double yenPerHour = 0;               // 仕事量
    std::optional<double> yuTimeReached; // of the hits, the share a 遊タイム follows
    ChainLengths chain;
    BreakEvens breakEven; // at the shop's exchange
    std::vector<BorderRow> border;
    StartCounterValues byStartSpin;
    std::vector<StateFigures> states;
};

// The hours of a play, as a run plays them unless told otherwise.
inline constexpr double defaultPlayHours = 8;

ExactFigures exactFigures(const StateMachine& machine, const ShopTerms& shop,
                          double hours = defaultPlayHours);

} // namespace quilbo
