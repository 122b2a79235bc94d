#pragma once

#include <cstdint>

#include "analysis/model/statemachine.h"

namespace quilbo {

// The clock a play of a machine is timed on, in ticks an hour: every spin and every hit's
// rounds (to the millisecond) take a whole number of ticks. Where the states' speeds share no
// clock that fine, a spin takes the nearest whole number of ticks of a shared one, within a
// part in 10^8 of its time.
struct PlayClock {
    std::int64_t ticksPerHour = 1;

    std::int64_t ticksPerSpin(const StateMachine& machine, const MachineState& state) const;
    std::int64_t ticksOfSeconds(double seconds) const;
};

std::int64_t spinsPerHourOf(const StateMachine& machine, const MachineState& state);

PlayClock playClockOf(const StateMachine& machine);

} // namespace quilbo
