#pragma once

#include <cstdint>

#include "engine/hitdraw.h"
#include "random/xoshiro256.h"

namespace quilbo {

// The live play's random source: xoshiro256** whose state takes in the clock at each re-seed
// instead of being replaced by it, so thousands of draws within one tick of the clock stay
// independent.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed);

    void reseedFromClock() override;
    float nextUniform() override { return generator_.nextSingle(); }

    // Folds a clock reading into the state; a reading equal to the last one adds nothing.
    void foldClock(std::uint64_t ticks);

private:
    Xoshiro256StarStar generator_;
    std::uint64_t lastTicks_ = 0;
};

} // namespace quilbo
