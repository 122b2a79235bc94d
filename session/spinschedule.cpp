#include "session/spinschedule.h"

#include <algorithm>
#include <cassert>

namespace quilbo {

void SpinSchedule::restart(Clock::time_point now, std::chrono::milliseconds interval) {
    assert(interval.count() > 0);
    start_ = now;
    interval_ = interval;
    played_ = 0;
}

int SpinSchedule::takeDueSpins(Clock::time_point now) {
    // The timer and this clock are read at slightly different moments, so a tick may come a
    // hair before its spin's time and must still play it.
    const auto tolerance = std::min<std::chrono::nanoseconds>(interval_ / 2, earlyTickTolerance);
    const std::int64_t due = (now - start_ + tolerance) / interval_;
    std::int64_t behind = due - played_;
    if (behind <= 0)
        return 0;
    if (behind > maxSpinsPerTick && behind * interval_ > maxLag) {
        played_ = due - maxSpinsPerTick;
        behind = maxSpinsPerTick;
    }
    const int spins = static_cast<int>(std::min<std::int64_t>(behind, maxSpinsPerTick));
    played_ += spins;
    return spins;
}

} // namespace quilbo
