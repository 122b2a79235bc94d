#pragma once

#include "platform/clockrandom.h"

namespace quilbo::bench {

// Real draws, counted: one draw is one spin.
class CountingRandom : public RandomSource {
public:
    void reseedFromClock() override { random_.reseedFromClock(); }
    float nextUniform() override {
        ++draws;
        return random_.nextUniform();
    }
    long long draws = 0;

private:
    ClockSeededRandom random_;
};

} // namespace quilbo::bench
