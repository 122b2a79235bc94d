#include "chart/slumpscale.h"

#include <algorithm>
#include <array>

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

std::int64_t niceStep(std::int64_t span, int maxTicks) {
    constexpr std::array<std::int64_t, 3> mantissas{1, 2, 5};
    const std::int64_t ticks = std::max(maxTicks, 1);
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t mantissa : mantissas) {
            const std::int64_t step = mantissa * power;
            if ((span + step - 1) / step <= ticks)
                return step;
        }
    }
}

AxisScale spinScale(std::int64_t lastSpin, int maxTicks) {
    const std::int64_t span = std::max(lastSpin, minimumSpinSpan);
    const std::int64_t step = niceStep(span, maxTicks);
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
    const std::int64_t step = niceStep(high - low, maxTicks);
    return {floorToStep(low, step), ceilToStep(high, step), step};
}

std::string groupedNumber(std::int64_t value) {
    const std::string digits = std::to_string(value);
    const std::size_t signWidth = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, signWidth);
    for (std::size_t index = signWidth; index < digits.size(); ++index) {
        if (index > signWidth && (digits.size() - index) % 3 == 0)
            grouped += ',';
        grouped += digits[index];
    }
    return grouped;
}

} // namespace quilbo
