#pragma once

#include <cstdint>

#include "analysis/model/drawoutcomes.h"
#include "engine/playlimits.h"
#include "settings/settings.h"

namespace quilbo {

// What the play of a machine depends on, worked out once from the settings by the live
// engine's own rules: how its spins move balls and money, and its draws.
struct Machine : MoneyRules {
    float normalOdds = 0;
    float kakuhenOdds = 0;
    DrawOutcomes normalDraw;
    DrawOutcomes kakuhenDraw;
};

Machine machineFor(const SettingsRecord& settings);

} // namespace quilbo
