#pragma once

#include <cstdint>
#include <vector>

namespace quilbo {

// The one tick rule of every chart: the smallest of 1, 2 and 5 times a power of ten that
// splits span into at most maxTicks steps (at least one step).
double tickStep(double span, int maxTicks);
// The same rule for axes of whole numbers, whose step is never below 1.
std::int64_t wholeTickStep(std::int64_t span, int maxTicks);

// The multiples of step from the first at or below low to the first at or above high.
std::vector<double> stepTicks(double low, double high, double step);

// The values an axis is marked at: the multiples of tickStep(high - low, maxTicks) from the
// first at or below low to the first at or above high.
std::vector<double> axisTicks(double low, double high, int maxTicks);
// The same with every tick a whole multiple of unit, as a histogram's ticks on the edges of
// its bins, unit wide.
std::vector<double> axisTicks(double low, double high, int maxTicks, double unit);

} // namespace quilbo
