#pragma once

#include <cstdint>
#include <vector>

#include "analysis/model/statemachine.h"

namespace quilbo {

// What one spin of a state comes to. A spin draws one outcome: the hit at 1/odds (never in a
// state without hit rows), or one of the events at its own chance, or nothing.
struct SpinLaw {
    double hit = 0;
    std::vector<double> events; // per spin, each event's chance
    double leave = 0;           // of a hit or of an event that leads to another state
    double logStay = 0;         // log(1 - leave)
    double eventBalls = 0;      // the events' balls per spin
    double cost = 0;            // the balls a spin takes (negative where the support adds)
    double hours = 0;           // the hours a spin takes
    bool counts = false;        // towards the 遊タイム
    bool leavesByEvents = false;
};

SpinLaw spinLawOf(const StateMachine& machine, const ShopTerms& shop, int state);

// A stay of at most `spins` spins (0: no limit) in a state, each spin as its law says.
struct StayChances {
    double left = 0;  // ended by a hit or by an event that leads away: 1 - (1 - leave)^spins
    double reach = 0; // lasted all its spins
    double spins = 0;
};

StayChances stayChancesOf(const SpinLaw& law, std::int64_t spins);

// Of a stay, the chance of the outcome that comes with `perSpin` on each spin: the hit, or an
// event. Where the chance that leads away is the hit alone, it is the stay's own to the bit.
double chanceIn(const StayChances& stay, const SpinLaw& law, double perSpin);

} // namespace quilbo
