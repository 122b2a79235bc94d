#include "analysis/playrandom.h"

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

double PlayRandom::nextOpenUnit() {
    return static_cast<double>((nextBits() >> 11) + 1) * 0x1.0p-53;
}

std::uint64_t PlayRandom::nextBelow(std::uint64_t count) {
    // Lemire's multiply-and-reject: exactly uniform for every count.
    __extension__ using Wide = unsigned __int128;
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

} // namespace quilbo
