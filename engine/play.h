#pragma once

#include <array>
#include <cstdint>

#include "engine/display.h"
#include "settings/settings.h"

namespace quilbo {

inline constexpr int gapBucketCount = 10;

// The counters of one play, from one reset to the next. Every counter is 64-bit so that no
// play the program can run long enough to see wraps one.
struct PlayRecord {
    bool kakuhenMode = false;
    std::int64_t spinsSinceHit = 0;
    std::int64_t normalSpins = 0;
    std::int64_t kakuhenSpins = 0;
    std::int64_t maxNormalGap = 0;
    std::int64_t maxKakuhenGap = 0;
    std::int64_t normalHits = 0;
    std::int64_t kakuhenHits = 0;
    std::int64_t firstNormalHits = 0;
    std::int64_t firstKakuhenHits = 0;
    std::int64_t chainHitsTotal = 0;
    std::int64_t maxChain = 0;
    std::int64_t chainLength = 0;
    std::array<std::int64_t, gapBucketCount> normalGapBuckets{};
    std::array<std::int64_t, gapBucketCount> kakuhenGapBuckets{};
    std::int64_t balls = 0;
    std::int64_t investment = 0;
    std::int64_t ballsPerSpin = 0;
};

// The balls that one purchase of 1000 yen buys.
std::int64_t ballsPerPurchase(float buyPrice);
// The balls one spin costs in normal mode.
std::int64_t normalBallsPerSpin(const SettingsRecord& settings);

// Starts a fresh play: the timer interval, the counters and every display field.
void resetPlay(PlayRecord& play, const SettingsRecord& settings, DisplaySurface& display);

} // namespace quilbo
