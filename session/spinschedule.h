#pragma once

#include <chrono>
#include <cstdint>

namespace quilbo {

// When the spins of a running play fall due: one every interval after the start, reckoned
// against a monotonic clock, so that a tick which comes late plays the spins it missed and
// the rate never drifts from one spin an interval.
class SpinSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // Keeps a long run of due spins from holding the window up, yet covers the spins of a tick
    // that the window lets come a frame late at the slowest screens' rates.
    static constexpr int maxSpinsPerTick = 64;
    // A stall longer than this (a suspended machine, a blocked event loop) is not made up.
    static constexpr std::chrono::milliseconds maxLag{250};
    static constexpr std::chrono::milliseconds earlyTickTolerance{1};

    void restart(Clock::time_point now, std::chrono::milliseconds interval);
    // The number of spins to play now, at most maxSpinsPerTick; they count as played.
    int takeDueSpins(Clock::time_point now);

private:
    Clock::time_point start_{};
    std::chrono::nanoseconds interval_{std::chrono::milliseconds(1)};
    std::int64_t played_ = 0;
};

} // namespace quilbo
