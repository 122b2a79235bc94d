#include "chart/slumpscale.h"

#include <algorithm>

#include "chart/axisticks.h"

namespace quilbo {

namespace {

// A fresh play's scales, before its own range outgrows them.
constexpr std::int64_t minimumSpinSpan = 100;
constexpr std::int64_t minimumBalanceSpan = 10000;

std::int64_t floorToStep(std::int64_t value, std::int64_t step) {
    const std::int64_t quotient = value / step;
    return (quotient - (value % step < 0 ? 1 : 0)) * step;
}

std::int64_t ceilToStep(std::int64_t value, std::int64_t step) {
    return -floorToStep(-value, step);
}

} // namespace

AxisScale spinScale(std::int64_t lastSpin, int maxTicks) {
    const std::int64_t span = std::max(lastSpin, minimumSpinSpan);
    const std::int64_t step = wholeTickStep(span, maxTicks);
    return {0, ceilToStep(span, step), step};
}

AxisScale balanceScale(std::int64_t minBalance, std::int64_t maxBalance, int maxTicks) {
    std::int64_t low = std::min<std::int64_t>(minBalance, 0);
    std::int64_t high = std::max<std::int64_t>(maxBalance, 0);
    if (high - low < minimumBalanceSpan) {
        const std::int64_t widening = minimumBalanceSpan - (high - low);
        low -= widening / 2;
        high += widening - widening / 2;
    }
    const std::int64_t step = wholeTickStep(high - low, maxTicks);
    return {floorToStep(low, step), ceilToStep(high, step), step};
}

std::vector<double> tickValues(const AxisScale& scale) {
    return stepTicks(static_cast<double>(scale.low), static_cast<double>(scale.high),
                     static_cast<double>(scale.step));
}

} // namespace quilbo
