#pragma once

namespace quilbo {

// A linear map from values to pixels along one side of a plot.
class ChartScale {
public:
    ChartScale(double low, double high, double fromPixel, double toPixel);
    double position(double value) const;
    double low() const { return low_; }
    double high() const { return high_; }
    // True when value lies on the axis, give or take a rounding.
    bool holds(double value) const;

private:
    double low_;
    double high_;
    double fromPixel_;
    double toPixel_;
};

} // namespace quilbo
