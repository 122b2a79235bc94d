#pragma once

#include <cstdint>
#include <string>

#include "engine/display.h"
#include "engine/hitdraw.h"
#include "engine/hitsound.h"
#include "engine/play.h"
#include "settings/settings.h"

namespace quilbo {

inline constexpr std::int64_t purchaseYen = 1000;
inline constexpr std::int64_t purchaseThresholdBalls = 50;

// " [ 5 ]  102 / 2359": total hits, spins since the last hit, total spins.
std::string spinText(std::int64_t totalHits, std::int64_t spinsSinceHit, std::int64_t totalSpins);
// "6.7 時間"
std::string hoursText(double hours);
std::string hoursText(std::int64_t totalSpins, std::int16_t spinsPerHour);
// "-1000 円"
std::string yenText(std::int64_t yen);
// "250 個 ( 0.1 箱 )"
std::string ballsText(std::int64_t balls, std::int16_t ballsPerBox);
// What the balls on hand fetch at the shop, rounded down.
std::int64_t exchangeValue(std::int64_t balls, float sellPrice);

// What one spin came to, for views that follow the play beside the window's own fields.
struct SpinOutcome {
    std::int64_t totalSpins = 0;
    std::int64_t balance = 0; // as the window shows it for this spin, before any payout
    bool playedInKakuhen = false;
    HitKind hit = HitKind::None;
};

// Plays one spin: counts it, shows the totals, takes its cost or buys balls, draws, and on
// a hit records it and pays it out.
SpinOutcome spinStep(PlayRecord& play, const SettingsRecord& settings, DisplaySurface& display,
                     RandomSource& random, HitSound& sound);

} // namespace quilbo
