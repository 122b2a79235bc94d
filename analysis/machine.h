#pragma once

#include <cstdint>

#include "analysis/drawoutcomes.h"
#include "settings/settings.h"

namespace quilbo {

// What the play of a machine depends on, worked out once from the settings by the live
// engine's own rules.
struct Machine {
    float normalOdds = 0;
    float kakuhenOdds = 0;
    DrawOutcomes normalDraw;
    DrawOutcomes kakuhenDraw;
    std::int64_t normalCost = 0;  // balls a spin takes in normal mode
    std::int64_t kakuhenCost = 0; // balls a spin takes in kakuhen mode; negative ones add
    std::int64_t ballsPerPurchase = 0;
    std::int64_t payout = 0;
    float sellPrice = 0;
};

Machine machineFor(const SettingsRecord& settings);

} // namespace quilbo
