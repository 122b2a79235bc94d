#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/batch/runofplays.h"
#include "analysis/batch/simulatedfigures.h"
#include "analysis/model/statemachine.h"
#include "analysis/simulate/chaintally.h"

namespace quilbo {

// What the plays of a machine show, each figure with its standard error, to set beside the
// exact ones. The long-run ones come from the plays' whole cycles.
struct RunFigures {
    std::int64_t plays = 0; // the plays they come from: fewer than asked when stopped
    Estimate yuTimeReached;
    std::array<Estimate, longestListedChain + 1> chainLengthShare; // by length, from 1
    Estimate meanChainLength;
    Estimate netBallsPerFirstHit;
    Estimate hitsPerFirstHit;
    Estimate spinsPerFirstHit;
    Estimate ballsPerSpin;
    Estimate spinsPerHour;
    Estimate yenPerSpin;
    Estimate yenPerHour;
    // By state, its hits per stay begun. A hit ends a stay in a state of a number of spins, so
    // there it is the share of the stays that end in a hit; in a state of a number of hits a
    // stay carries on through its own hits, and it can pass 1.
    std::vector<Estimate> stayHitChance;

    // The plays' own value in yen at the shop, from the first spin to the play's end.
    Estimate meanPlayYen;
    double playYenDeviation = 0;
    Estimate winRate;
    std::array<double, balancePercentiles.size()> playYenPercentiles{};
    double meanPlayHours = 0;
};

// The mean of one value of the plays' whole cycles per another, unknown before two cycles or
// when the other never came.
Estimate cycleRatio(const MomentSums<cycleValueCount>& cycles, CycleValue of, CycleValue per);

// Takes the plays' values to sort them, on up to `threads` threads. Each of the first `states`
// states has its stays' hit chance.
RunFigures runFigures(RunOfPlays run, std::size_t states, int threads);

inline RunFigures runFigures(RunOfPlays run, const StateMachine& machine, int threads) {
    return runFigures(std::move(run), machine.states.size(), threads);
}

} // namespace quilbo
