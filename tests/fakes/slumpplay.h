#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/spin.h"

namespace quilbo::testing {

// A made-up play for the slump graph: the balance falls by a spin's cost, now and then a hit
// lifts it, and a kakuhen hit starts a stretch that the next normal hit ends. The same seed
// gives the same play.
class SlumpPlay {
public:
    explicit SlumpPlay(std::uint64_t seed)
        : random_(seed) {}

    SpinOutcome next() {
        SpinOutcome spin;
        spin.totalSpins = ++totalSpins_;
        spin.playedInKakuhen = kakuhen_;
        balance_ -= kakuhen_ ? 4 : 40;
        spin.balance = balance_;
        const std::uint64_t draw = random_() % (kakuhen_ ? 60 : 300);
        if (draw == 0) {
            spin.hit = random_() % 2 == 0 ? HitKind::Kakuhen : HitKind::Normal;
            kakuhen_ = spin.hit == HitKind::Kakuhen;
            balance_ += 6000;
        }
        return spin;
    }

    std::vector<SpinOutcome> take(std::int64_t count) {
        std::vector<SpinOutcome> spins;
        spins.reserve(static_cast<std::size_t>(count));
        for (std::int64_t index = 0; index < count; ++index)
            spins.push_back(next());
        return spins;
    }

private:
    std::mt19937_64 random_;
    std::int64_t totalSpins_ = 0;
    std::int64_t balance_ = 0;
    bool kakuhen_ = false;
};

} // namespace quilbo::testing
