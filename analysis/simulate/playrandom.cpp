#include "analysis/simulate/playrandom.h"

namespace quilbo {

namespace {

constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ULL;

std::uint64_t finalise(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Distinct plays of one master seed always get distinct seeds: both steps are bijections.
std::uint64_t playSeed(std::uint64_t masterSeed, std::uint64_t play) {
    return finalise(masterSeed + (play + 1) * golden);
}

} // namespace

PlayRandom::PlayRandom(std::uint64_t masterSeed, std::uint64_t play)
    : generator_(playSeed(masterSeed, play)) {}

} // namespace quilbo
