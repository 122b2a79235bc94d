#pragma once

#include <cstdint>

namespace quilbo {

enum class HitKind : std::uint8_t { None = 0, Kakuhen = 1, Normal = 2 };

// The platform's random source: re-seeded from the clock before each draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // Uniform in [0, 1).
    virtual float nextUniform() = 0;
};

inline constexpr int kakuhenNumber = 7;

// Twice the odds rounded down: the number of equally likely outcomes of one draw.
int drawRange(float odds);

// One draw at 1/odds; a kakuhen and a normal hit are equally likely.
HitKind drawHit(float odds, RandomSource& random);

} // namespace quilbo
