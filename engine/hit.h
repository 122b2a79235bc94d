#pragma once

#include <cstdint>
#include <string>

#include "engine/display.h"
#include "engine/hitdraw.h"
#include "engine/hitsound.h"
#include "engine/play.h"
#include "settings/settings.h"

namespace quilbo {

// The histogram bucket of a hit: 100 spins a bucket, 900 and more (or no spin) in the last.
int gapBucket(std::int64_t spins);

// "3 ( 75% )"
std::string countShareText(std::int64_t count, std::int64_t percent);

// Handles one hit drawn in the mode `play.kakuhenMode` still holds: statistics, the mode
// switch, sound, mode indicator and history line, then the counts of all hits.
void recordHit(HitKind kind, PlayRecord& play, const SettingsRecord& settings,
               DisplaySurface& display, HitSound& sound);

} // namespace quilbo
