#include "analysis/exact/stays.h"

#include <cmath>
#include <limits>

#include "analysis/model/portablemath.h"

namespace quilbo {

SpinLaw spinLawOf(const StateMachine& machine, const ShopTerms& shop, int state) {
    const MachineState& s = machine.states[static_cast<std::size_t>(state)];
    SpinLaw law;
    law.hit = s.hits.empty() ? 0.0 : s.hitChance();
    law.leave = law.hit;
    for (const SpinEvent& event : s.events) {
        const double chance = event.chance;
        law.events.push_back(chance);
        law.eventBalls += chance * event.balls;
        if (event.next != state && chance > 0) {
            law.leave += chance;
            law.leavesByEvents = true;
        }
    }
    law.logStay =
        law.leave >= 1 ? -std::numeric_limits<double>::infinity() : portableLog1p(-law.leave);
    law.cost = s.support ? s.ballsPerSpin : shop.ballsPerNormalSpin();
    const std::int64_t perHour =
        s.spinsPerHour > 0 ? s.spinsPerHour
                           : (s.support ? machine.supportSpinsPerHour : machine.normalSpinsPerHour);
    law.hours = 1.0 / static_cast<double>(perHour);
    law.counts = machine.countsTowardsYuTime(s);
    return law;
}

StayChances stayChancesOf(const SpinLaw& law, std::int64_t spins) {
    if (!(law.leave > 0)) {
        const double all =
            spins > 0 ? static_cast<double>(spins) : std::numeric_limits<double>::infinity();
        return {0.0, 1.0, all};
    }
    if (spins == 0)
        return {1.0, 0.0, 1.0 / law.leave};
    // Below one half 1 - reach loses nothing of the reach's digits.
    const double logReach = static_cast<double>(spins) * law.logStay;
    const double reach = portableExp(logReach);
    const double left = reach <= 0.5 ? 1.0 - reach : -portableExpm1(logReach);
    return {left, reach, left / law.leave};
}

double chanceIn(const StayChances& stay, const SpinLaw& law, double perSpin) {
    if (!(law.leave > 0))
        return 0.0;
    return perSpin == law.leave ? stay.left : stay.left * (perSpin / law.leave);
}

} // namespace quilbo
