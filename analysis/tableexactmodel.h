#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/kernel/chaintally.h"
#include "analysis/machinestates.h"
#include "analysis/model/tablemachine.h"

namespace quilbo {

// What one stay in a fixed-length mode comes to: the ST's continuation, the 時短's pull-back.
struct FixedStayChance {
    int state = 0;
    MachineMode mode = MachineMode::st;
    std::int64_t spins = 0;
    bool yuTime = false;
    double hitChance = 0; // 1 - (1 - 1/odds)^spins
};

// From a hit in `normal`, counted, to the next, not: the long run is made of such cycles.
struct MachineCycle {
    double normalSpins = 0;  // in `normal`
    double supportSpins = 0; // with the support on
    double hits = 0;
    double firstHits = 0; // hits that start a chain
    double balls = 0;     // net: payouts less the balls of every spin
    double hours = 0;
    double yuTimeStays = 0;

    double spins() const { return normalSpins + supportSpins; }
    // The balls the hits bring beyond the cost of the support's spins.
    double gain(const TableMachine& machine) const;
};

// A chain: the hits from one that comes without a hit before it (in `normal` or in the
// 遊タイム's 時短) to the machine's return to `normal`.
struct MachineChainLaw {
    std::array<double, longestListedChain + 1> lengthShare{}; // by length, from 1; last: longer
    double meanLength = 0;
    double netBalls = 0; // payouts less the support's spins, from the first hit to the end
};

// 期待値 by the spin one sits down at: the yen of playing from a start counter (spins at normal
// odds since the last hit, in normal play) until the machine is back in normal play after the
// first hit's chain, at the shop's prices and own-ball share. A counter of c leaves a run of
// T - c spins before the 遊タイム, so the value is the run without a 遊タイム to come plus
// (1 - p)^(T - c) times what the 遊タイム adds to it.
struct StartSpinValue {
    std::int64_t startSpins = 0;
    double yen = 0;
};

struct StartSpinValues {
    std::int64_t yuTimeAfter = 0; // T; 0 without 遊タイム
    double logMissPerSpin = 0;    // log(1 - p) at normal odds
    double withoutYuTime = 0;     // from a run at normal odds with no 遊タイム to come
    double atYuTime = 0;          // from entering the 遊タイム, nothing spent before it
    std::vector<StartSpinValue> rows;
    std::optional<std::int64_t> breakEven; // the least start counter worth 0 yen or more

    double yenFrom(std::int64_t startSpins) const;
};

// The start counters of the table: every 10 spins up to the 遊タイム's count and the count
// itself, the step widened on a long count so that the table keeps to about 200 rows.
// Without 遊タイム every counter is worth the same, for the normal odds have no memory:
// 0 to 500 by 50 spans the counters players look at and shows as much.
std::vector<std::int64_t> startSpinsOfTable(const TableMachine& machine);

// The exact figures of a table machine's Markov chain. All are long-run figures.
struct TableExactModel {
    bool exists = false;                     // the machine hits in `normal` and leaves every mode
    std::array<double, 4> hitChanceByMode{}; // by MachineMode
    std::vector<FixedStayChance> fixedStays;
    std::optional<double> yuTimeReached; // of the hits, the share the 遊タイム follows
    MachineChainLaw chain;
    MachineCycle cycle;
    double ballsPerSpin = 0;
    double spinsPerHour = 0;
    // Spins per 1000 yen at which play breaks even: on own balls, in cash, and mixed at the
    // shop's own-ball share; none when no rate can.
    std::optional<double> ownBallBreakEven;
    std::optional<double> cashBreakEven;
    std::optional<double> mixedBreakEven;
    double yenPerSpin = 0; // at the shop's prices and own-ball share
    double yenPerHour = 0;
    StartSpinValues byStartSpin;

    // Hits per cycle and spins per cycle, counted from one first hit to the next.
    double hitsPerFirstHit() const { return cycle.hits / cycle.firstHits; }
    double spinsPerFirstHit() const { return cycle.spins() / cycle.firstHits; }
};

TableExactModel tableExactModel(const TableMachine& machine);

// The state within chains from which a chain lasts longest, by a floor under the mean number
// of hits still to come there: one fewer than one over the greatest chance that a stay it can
// come to ends the chain. Reckoned in logs, so that a chain left once in e^41 stays is told
// apart from one never left (infinite); minus infinity when no chain goes beyond one hit.
struct LongestStay {
    double logHits = 0;
    MachineMode mode = MachineMode::normal;
    std::int64_t spins = 0; // 0 for kakuhen
};
LongestStay longestStayWithinChains(const TableMachine& machine);

// Spins per 1000 yen at which play breaks even at a sell price and own-ball share.
std::optional<double> breakEven(const TableMachine& machine, const MachineCycle& cycle,
                                double sellPrice, double ownBallShare);

// The exchange rates of the border table as a 4-yen shop says them, in balls per 100 yen:
// 等価 first. A shop of another buy price has the same rates in proportion.
inline constexpr std::array<double, 5> borderBallsPer100YenAt4Yen{25, 28, 30, 33, 40};
inline constexpr std::array<double, 3> borderOwnBallShares{0.0, 0.5, 1.0};

// The exchange rates of the border table at a shop's buy price, in balls per 100 yen, and
// their sell prices in yen a ball.
std::array<double, borderBallsPer100YenAt4Yen.size()> borderBallsPer100Yen(double buyPrice);
std::array<double, borderBallsPer100YenAt4Yen.size()> borderSellPrices(double buyPrice);

} // namespace quilbo
