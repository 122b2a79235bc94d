#pragma once

#include <cstdint>

#include "analysis/simulate/widecount.h"
#include "engine/hitdraw.h"
#include "random/xoshiro256.h"

namespace quilbo {

// The random numbers of one play: a stream of its own, fixed by the master seed and the
// play's number alone, so a run gives the same figures on any number of threads. As a
// RandomSource it feeds the live draw, with the clock left out.
class PlayRandom final : public RandomSource {
public:
    PlayRandom(std::uint64_t masterSeed, std::uint64_t play);

    std::uint64_t nextBits() { return generator_.next(); }
    // Uniform in (0, 1], on a grid of 2^-53.
    double nextOpenUnit() { return static_cast<double>((nextBits() >> 11) + 1) * 0x1.0p-53; }

    // Uniform over 0 to count - 1; count at least 1. Lemire's multiply-and-reject: exactly
    // uniform for every count, and a division only in the rare case that may reject.
    std::uint64_t nextBelow(std::uint64_t count) {
        using Wide = UnsignedWide;
        Wide product = static_cast<Wide>(nextBits()) * count;
        auto low = static_cast<std::uint64_t>(product);
        if (low < count) {
            const std::uint64_t threshold = -count % count;
            while (low < threshold) {
                product = static_cast<Wide>(nextBits()) * count;
                low = static_cast<std::uint64_t>(product);
            }
        }
        return static_cast<std::uint64_t>(product >> 64);
    }

    void reseedFromClock() override {}
    float nextUniform() override { return generator_.nextSingle(); }

private:
    Xoshiro256StarStar generator_;
};

} // namespace quilbo
