#include "chart/chartscale.h"

namespace quilbo {

ChartScale::ChartScale(double low, double high, double fromPixel, double toPixel)
    : low_(low)
    , high_(high > low ? high : low + 1)
    , fromPixel_(fromPixel)
    , toPixel_(toPixel) {}

// Multiplied before it is divided, so that a tick on a whole pixel stays on it.
double ChartScale::position(double value) const {
    return fromPixel_ + (value - low_) * (toPixel_ - fromPixel_) / (high_ - low_);
}

bool ChartScale::holds(double value) const {
    const double slack = (high_ - low_) * 1e-9;
    return value >= low_ - slack && value <= high_ + slack;
}

} // namespace quilbo
