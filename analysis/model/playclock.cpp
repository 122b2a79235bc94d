#include "analysis/model/playclock.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace quilbo {

namespace {

// Hits' rounds are timed to the millisecond.
constexpr std::int64_t ticksOfSecondsPerHour = 3'600'000;
// Far below the point where a play of any length the run accepts could wrap its ticks.
constexpr std::int64_t mostTicksPerHour = std::int64_t{1} << 40;
constexpr std::int64_t sharedTicksPerHour = ticksOfSecondsPerHour << 18;

} // namespace

std::int64_t spinsPerHourOf(const StateMachine& machine, const MachineState& state) {
    if (state.spinsPerHour > 0)
        return state.spinsPerHour;
    return state.support ? machine.supportSpinsPerHour : machine.normalSpinsPerHour;
}

std::int64_t PlayClock::ticksPerSpin(const StateMachine& machine, const MachineState& state) const {
    return std::max<std::int64_t>(
        1, std::llround(static_cast<double>(ticksPerHour) /
                        static_cast<double>(spinsPerHourOf(machine, state))));
}

std::int64_t PlayClock::ticksOfSeconds(double seconds) const {
    return static_cast<std::int64_t>(
        std::llround(seconds * static_cast<double>(ticksPerHour) / 3600.0));
}

PlayClock playClockOf(const StateMachine& machine) {
    std::int64_t ticks = 1;
    bool fits = true;
    const auto take = [&](std::int64_t count) {
        assert(count > 0);
        if (fits && ticks / std::gcd(ticks, count) <= mostTicksPerHour / count)
            ticks = std::lcm(ticks, count);
        else
            fits = false;
    };
    bool timedHits = false;
    for (const MachineState& state : machine.states) {
        take(spinsPerHourOf(machine, state));
        timedHits = timedHits || std::ranges::any_of(state.hits, [](const StateHit& hit) {
                        return hit.seconds > 0;
                    });
    }
    if (timedHits)
        take(ticksOfSecondsPerHour);
    return {fits ? ticks : sharedTicksPerHour};
}

} // namespace quilbo
