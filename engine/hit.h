#pragma once

#include <array>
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

// The part in whole percent, halves to even.
std::int64_t roundedPercent(std::int64_t part, std::int64_t whole);

// "1/275": the spins a hit, rounded down.
std::string observedOddsText(std::int64_t spins, std::int64_t hits);

// Every row of one column's spins-to-hit histogram, each share floored, of `hits`.
void showGapBuckets(DisplayField (*column)(int),
                    const std::array<std::int64_t, gapBucketCount>& buckets, std::int64_t hits,
                    DisplaySurface& display);

// Handles one hit drawn in the mode `play.kakuhenMode` still holds: statistics, the mode
// switch, sound, mode indicator and history line, then the counts of all hits.
void recordHit(HitKind kind, PlayRecord& play, const SettingsRecord& settings,
               DisplaySurface& display, HitSound& sound);

} // namespace quilbo
