#pragma once

#include <cstdint>

#include "engine/hitdraw.h"
#include "random/xoshiro256.h"

namespace quilbo::testing {

// The same draws on every run: the clock is never folded in.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : generator_(seed) {}
    void reseedFromClock() override {}
    float nextUniform() override { return generator_.nextSingle(); }

private:
    Xoshiro256StarStar generator_;
};

} // namespace quilbo::testing
