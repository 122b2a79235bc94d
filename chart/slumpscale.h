#pragma once

#include <cstdint>
#include <vector>

namespace quilbo {

// One axis of the slump graph: from low to high, with a tick at every multiple of step.
// The ends move only when the play passes them, so the labels hold still while it grows.
struct AxisScale {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t step = 1;
};

// From 0 to the next tick at or past the last spin.
AxisScale spinScale(std::int64_t lastSpin, int maxTicks);
// From the tick at or below the lowest balance to the one at or above the highest, always
// with 0 inside.
AxisScale balanceScale(std::int64_t minBalance, std::int64_t maxBalance, int maxTicks);
// Every tick of the scale, from low to high.
std::vector<double> tickValues(const AxisScale& scale);

} // namespace quilbo
