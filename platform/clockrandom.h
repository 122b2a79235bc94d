#pragma once

#include <array>
#include <cstdint>

#include "hitdraw.h"

namespace quilbo {

// xoshiro256** whose state takes in the clock at each re-seed instead of being replaced by
// it, so thousands of draws within one tick of the clock stay independent.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed);

    void reseedFromClock() override;
    float nextUniform() override;

    // Folds a clock reading into the state; a reading equal to the last one adds nothing.
    void foldClock(std::uint64_t ticks);
    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_{};
    std::uint64_t lastTicks_ = 0;
};

} // namespace quilbo
