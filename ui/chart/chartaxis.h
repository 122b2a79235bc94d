#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "chart/chartscale.h"

namespace quilbo {

enum class AxisSide { left, bottom };

// How an axis is drawn. A colour left invalid draws nothing of its kind.
struct AxisLook {
    QColor grid; // a line across the plot at each tick
    QColor tick; // a mark outside the plot at each tick
    QColor label;
    QColor line; // the axis itself, along the plot's edge
    int tickLength = 0;
    // The width of a frame drawn around the plot, which the marks and labels stand clear of.
    int frame = 0;
    double labelGap = 0; // between the marks and the labels
    // Lines filled on whole pixels, for a plot drawn without antialiasing; else stroked.
    bool wholePixels = false;
};

using TickLabel = std::function<QString(double value)>;

struct ChartAxis {
    AxisSide side;
    QRectF plot;
    ChartScale scale;
    std::vector<double> ticks;
    TickLabel label;
    AxisLook look;
};

// The grid, the marks and the axis line; the labels apart, so that a chart can draw its
// data between the two.
void paintAxisLines(QPainter& painter, const ChartAxis& axis);
void paintAxisLabels(QPainter& painter, const ChartAxis& axis);
void paintAxis(QPainter& painter, const ChartAxis& axis);

// The text of a tick on a chart: the number with its digits grouped.
QString tickNumber(double value);
// The width of the widest label of the ticks, which the plot leaves room for.
int widestLabel(const QFontMetrics& metrics, const std::vector<double>& ticks);

} // namespace quilbo
