#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace quilbo {

// A linear map from values to pixels along one side of a plot.
class ChartScale {
public:
    ChartScale(double low, double high, double fromPixel, double toPixel);
    double position(double value) const;
    double low() const { return low_; }
    double high() const { return high_; }

private:
    double low_;
    double high_;
    double fromPixel_;
    double pixelsPerUnit_;
};

// The values an axis is marked at: whole multiples of a step of 1, 2 or 5 times a power of
// ten, from the first multiple at or below `low` to the first at or above `high`, at most
// about `most` steps apart.
std::vector<double> axisTicks(double low, double high, int most);

using TickLabel = std::function<QString(double value)>;

// Grid lines and labels of the two axes of `plot`, in the chart's text colour.
void drawValueAxis(QPainter& painter, const QRectF& plot, const ChartScale& y,
                   const std::vector<double>& ticks, const TickLabel& label);
void drawBottomAxis(QPainter& painter, const QRectF& plot, const ChartScale& x,
                    const std::vector<double>& ticks, const TickLabel& label);

} // namespace quilbo
