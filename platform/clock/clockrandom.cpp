#include "platform/clock/clockrandom.h"

#include <chrono>
#include <random>

namespace quilbo {

namespace {

std::uint64_t clockTicks() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

ClockSeededRandom::ClockSeededRandom()
    : ClockSeededRandom((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ clockTicks()) {
}

ClockSeededRandom::ClockSeededRandom(std::uint64_t seed)
    : generator_(seed) {}

void ClockSeededRandom::reseedFromClock() {
    foldClock(clockTicks());
}

void ClockSeededRandom::foldClock(std::uint64_t ticks) {
    if (ticks == lastTicks_)
        return;
    lastTicks_ = ticks;
    generator_.foldIn(ticks);
}

} // namespace quilbo
