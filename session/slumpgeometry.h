#pragma once

#include <cstdint>
#include <vector>

#include "engine/hitdraw.h"

namespace quilbo {

class SlumpSeries;

// One pixel column of the plot, or one spin where spins are wider than pixels: the balance
// on entering it, its range, and on leaving it. x is where its last spin lies, in pixels from
// the left edge of the plot.
struct SlumpPixel {
    double x = 0;
    std::int64_t firstBalance = 0;
    std::int64_t minBalance = 0;
    std::int64_t maxBalance = 0;
    std::int64_t lastBalance = 0;
};

// A stretch of spins of which the share kakuhenShare (0 to 1) was played in kakuhen mode.
struct SlumpBand {
    double left = 0;
    double right = 0;
    double kakuhenShare = 0;
};

struct SlumpHitMark {
    double x = 0;
    std::int64_t balance = 0;
    HitKind kind = HitKind::None;
};

// What the plot draws: as many entries as it has pixel columns at most, however long the play.
struct SlumpGeometry {
    std::vector<SlumpPixel> pixels;
    std::vector<SlumpBand> kakuhenBands; // stretches with some kakuhen only, neighbours merged
    std::vector<SlumpHitMark> hits;      // at most one of each kind per pixel column
};

// The series on a plot `width` pixels wide whose x axis runs from spin 0 to axisEnd.
SlumpGeometry layOutSlump(const SlumpSeries& series, std::int64_t axisEnd, int width);

} // namespace quilbo
