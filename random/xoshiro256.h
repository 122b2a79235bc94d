#pragma once

#include <array>
#include <cstdint>

namespace quilbo {

// xoshiro256**: a fast generator with a 256-bit state whose streams, seeded through
// SplitMix64, stay independent for any practical number of draws.
class Xoshiro256StarStar {
public:
    explicit Xoshiro256StarStar(std::uint64_t seed);

    std::uint64_t next() {
        const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotateLeft(state_[3], 45);
        return result;
    }

    // The top 24 bits: every value is an exact single below 1.
    float nextSingle() { return static_cast<float>(next() >> 40) * 0x1.0p-24f; }

    // Mixes a value into the state rather than replacing it, so what was drawn before still
    // counts towards what comes after.
    void foldIn(std::uint64_t value);

private:
    static constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }

    std::array<std::uint64_t, 4> state_{};
};

} // namespace quilbo
