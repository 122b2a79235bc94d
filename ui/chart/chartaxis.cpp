#include "ui/chart/chartaxis.h"

#include <QFontMetrics>
#include <algorithm>

#include "chart/chartnumber.h"
#include "text/qttext.h"

namespace quilbo {

namespace {

void paintWholePixelLines(QPainter& painter, const ChartAxis& axis, double at) {
    const QRect plot = axis.plot.toRect();
    const AxisLook& look = axis.look;
    if (axis.side == AxisSide::left) {
        const int row = std::min(static_cast<int>(at), plot.bottom());
        if (look.grid.isValid())
            painter.fillRect(QRect(plot.left(), row, plot.width(), 1), look.grid);
        if (look.tick.isValid())
            painter.fillRect(
                QRect(plot.left() - look.frame - look.tickLength, row, look.tickLength, 1),
                look.tick);
        return;
    }
    const int column = std::min(static_cast<int>(at), plot.right());
    if (look.grid.isValid())
        painter.fillRect(QRect(column, plot.top(), 1, plot.height()), look.grid);
    if (look.tick.isValid())
        painter.fillRect(QRect(column, plot.top() + plot.height() + look.frame, 1, look.tickLength),
                         look.tick);
}

void paintStrokedLines(QPainter& painter, const ChartAxis& axis, double at) {
    const QRectF& plot = axis.plot;
    const AxisLook& look = axis.look;
    const bool left = axis.side == AxisSide::left;
    if (look.grid.isValid()) {
        painter.setPen(QPen(look.grid, 1));
        painter.drawLine(left ? QLineF(plot.left(), at, plot.right(), at)
                              : QLineF(at, plot.top(), at, plot.bottom()));
    }
    if (look.tick.isValid() && look.tickLength > 0) {
        painter.setPen(QPen(look.tick, 1));
        const double from = left ? plot.left() - look.frame : plot.bottom() + look.frame;
        const double to = left ? from - look.tickLength : from + look.tickLength;
        painter.drawLine(left ? QLineF(from, at, to, at) : QLineF(at, from, at, to));
    }
}

} // namespace

void paintAxisLines(QPainter& painter, const ChartAxis& axis) {
    for (const double tick : axis.ticks) {
        if (!axis.scale.holds(tick))
            continue;
        const double at = axis.scale.position(tick);
        if (axis.look.wholePixels)
            paintWholePixelLines(painter, axis, at);
        else
            paintStrokedLines(painter, axis, at);
    }
    if (axis.look.line.isValid()) {
        painter.setPen(QPen(axis.look.line, 1));
        const QRectF& plot = axis.plot;
        if (axis.side == AxisSide::left)
            painter.drawLine(plot.topLeft(), plot.bottomLeft());
        else
            painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    }
}

void paintAxisLabels(QPainter& painter, const ChartAxis& axis) {
    const QFontMetrics metrics(painter.font());
    const double height = metrics.height();
    const AxisLook& look = axis.look;
    const double clearance = look.frame + look.tickLength + look.labelGap;
    painter.setPen(look.label);
    for (const double tick : axis.ticks) {
        if (!axis.scale.holds(tick))
            continue;
        const double at = axis.scale.position(tick);
        const QString text = axis.label(tick);
        if (axis.side == AxisSide::left) {
            painter.drawText(QRectF(0, at - height, axis.plot.left() - clearance, 2 * height),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            continue;
        }
        const double width = metrics.horizontalAdvance(text) + 2;
        painter.drawText(QRectF(at - width / 2, axis.plot.bottom() + clearance, width, height),
                         Qt::AlignCenter, text);
    }
}

void paintAxis(QPainter& painter, const ChartAxis& axis) {
    paintAxisLines(painter, axis);
    paintAxisLabels(painter, axis);
}

QString tickNumber(double value) {
    return qText(groupedNumber(value));
}

int widestLabel(const QFontMetrics& metrics, const std::vector<double>& ticks) {
    int widest = 0;
    for (const double tick : ticks)
        widest = std::max(widest, metrics.horizontalAdvance(tickNumber(tick)));
    return widest;
}

} // namespace quilbo
