#include "chart/axisticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quilbo {

namespace {

// The largest step a whole-number axis can hold.
constexpr double largestWholeStep = 5e18;

} // namespace

double tickStep(double span, int maxTicks) {
    const double rough = span / std::max(maxTicks, 1);
    if (!(rough > 0))
        return 1;
    double decade = std::pow(10.0, std::floor(std::log10(rough)));
    // log10 may land a hair off at a power of ten; the decade must hold rough.
    if (decade > rough)
        decade /= 10;
    else if (decade * 10 <= rough)
        decade *= 10;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= rough)
            return factor * decade;
    return decade * 10;
}

std::int64_t wholeTickStep(std::int64_t span, int maxTicks) {
    const double step = tickStep(static_cast<double>(span), maxTicks);
    return static_cast<std::int64_t>(std::clamp(step, 1.0, largestWholeStep));
}

std::vector<double> stepTicks(double low, double high, double step) {
    std::vector<double> ticks;
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    for (double k = first; k <= last; ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step); // no "-0"
    return ticks;
}

std::vector<double> axisTicks(double low, double high, int maxTicks) {
    if (!(high > low))
        high = low + 1;
    return stepTicks(low, high, tickStep(high - low, maxTicks));
}

std::vector<double> axisTicks(double low, double high, int maxTicks, double unit) {
    if (!(unit > 0))
        return axisTicks(low, high, maxTicks);
    if (!(high > low))
        high = low + unit;
    return stepTicks(low, high, unit * std::max(1.0, tickStep((high - low) / unit, maxTicks)));
}

} // namespace quilbo
