#include "clockrandom.h"

#include <bit>
#include <chrono>
#include <random>

namespace quilbo {

namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t clockTicks() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

ClockSeededRandom::ClockSeededRandom()
    : ClockSeededRandom((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ clockTicks()) {
}

ClockSeededRandom::ClockSeededRandom(std::uint64_t seed) {
    for (auto& word : state_)
        word = splitMix(seed);
}

void ClockSeededRandom::reseedFromClock() {
    foldClock(clockTicks());
}

void ClockSeededRandom::foldClock(std::uint64_t ticks) {
    if (ticks == lastTicks_)
        return;
    lastTicks_ = ticks;
    std::uint64_t mixer = ticks;
    for (auto& word : state_)
        word ^= splitMix(mixer);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1; // the one state xoshiro never leaves
}

std::uint64_t ClockSeededRandom::next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

float ClockSeededRandom::nextUniform() {
    // The top 24 bits: every value is an exact single below 1.
    return static_cast<float>(next() >> 40) * 0x1.0p-24f;
}

} // namespace quilbo
