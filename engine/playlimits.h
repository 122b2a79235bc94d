#pragma once

#include <array>
#include <cstdint>

#include "settings/settings.h"

namespace quilbo {

// The longest live play the window is sized for: 100 years at one spin a millisecond.
inline constexpr std::int64_t longestLivePlaySpins = 3'155'760'000'000;
// No balance of a live play may pass this many yen, so that the slump graph's scale (a tick
// at or past either end, and one step beyond it) stays within 64 bits.
inline constexpr double maxLiveBalanceYen = 576460752303423488.0; // 2^59

// How a spin moves the balls and the money, from the settings by the engine's rules.
struct MoneyRules {
    std::int64_t normalCost = 0;  // balls a spin takes in normal mode
    std::int64_t kakuhenCost = 0; // balls a spin takes in kakuhen mode; negative ones add
    std::int64_t ballsPerPurchase = 0;
    std::int64_t payout = 0;
    float sellPrice = 0;
};

MoneyRules moneyRulesFor(const SettingsRecord& settings);

// Bounds on the balls and on the balance of any play of `spins` spins, however the draws fall.
double ballsBound(const MoneyRules& rules, std::int64_t spins);
double balanceBound(const MoneyRules& rules, std::int64_t spins);

// The options the money figures depend on. Within the dialog's ranges they always fit.
inline constexpr std::array<SettingId, 5> moneySettings{
    SettingId::spinsPer1000Yen, SettingId::payoutBalls, SettingId::kakuhenBallsPerSpin,
    SettingId::buyPrice, SettingId::sellPrice};

// Whether no figure of a live play of the longest length can overflow or change its sign.
bool livePlayFits(const SettingsRecord& settings);
// For a loaded set that does not fit: each money option outside the dialog's range takes its
// first-run default, which makes the set fit.
void fitLivePlay(SettingsRecord& settings);

} // namespace quilbo
