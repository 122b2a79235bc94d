#include "random/xoshiro256.h"

namespace quilbo {

namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed) {
    for (auto& word : state_)
        word = splitMix(seed);
}

void Xoshiro256StarStar::foldIn(std::uint64_t value) {
    for (auto& word : state_)
        word ^= splitMix(value);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1; // the one state xoshiro never leaves
}

} // namespace quilbo
