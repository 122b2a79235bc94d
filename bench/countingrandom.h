#pragma once

#include <chrono>

#include "platform/clock/clockrandom.h"

namespace quilbo::bench {

// Spins drawn so far, and when the latest was drawn.
struct SpinReading {
    long long spins = 0;
    std::chrono::steady_clock::time_point at{};
};

// Spins a second between two readings. The spins of a tick are drawn together, so each
// reading stands at a tick, when every spin then due has been played: a reading taken at an
// arbitrary moment could come up to a tick's lateness before the spins due by then.
inline double spinsPerSecond(const SpinReading& from, const SpinReading& to) {
    const std::chrono::duration<double> between = to.at - from.at;
    return static_cast<double>(to.spins - from.spins) / between.count();
}

// Real draws, counted: one draw is one spin.
class CountingRandom : public RandomSource {
public:
    void reseedFromClock() override { random_.reseedFromClock(); }
    float nextUniform() override {
        latest_ = {latest_.spins + 1, std::chrono::steady_clock::now()};
        return random_.nextUniform();
    }
    SpinReading latest() const { return latest_; }

private:
    ClockSeededRandom random_;
    SpinReading latest_;
};

} // namespace quilbo::bench
