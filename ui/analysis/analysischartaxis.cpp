/*
 * Maps values linearly to pixels, chooses round tick values and paints the left and bottom axes of
 * a plot. A caller gets its ticks from axisTicks(), builds a ChartScale for each direction and
 * passes both to the drawing functions. Since the ticks are rounded outwards, some can lie beyond
 * the scale, and the drawing functions skip those.
 */
#include "ui/analysis/analysischartaxis.h"

#include <QFontMetrics>
#include <cmath>

namespace quilbo {

namespace {

const QColor gridColour(0xE4, 0xE4, 0xE4);
const QColor axisColour(0x80, 0x80, 0x80);
const QColor labelColour(0x40, 0x40, 0x40);
constexpr double labelGap = 4;

// The slack lets through ticks that miss an end by rounding only: 3 * 0.1 is slightly more than
// 0.3 in a double, yet belongs on an axis ending at 0.3.
bool within(const ChartScale& scale, double value) {
    const double slack = (scale.high() - scale.low()) * 1e-9;
    return value >= scale.low() - slack && value <= scale.high() + slack;
}

} // namespace

// An equal or reversed range is widened to one unit, which keeps the division from meeting zero.
// high_ must stay declared before pixelsPerUnit_, which is computed from it. Pixels may run
// backwards: 0 to 10 over pixels 200 to 100 gives -10 per unit, so 3 lands at 170.
ChartScale::ChartScale(double low, double high, double fromPixel, double toPixel)
    : low_(low)
    , high_(high > low ? high : low + 1)
    , fromPixel_(fromPixel)
    , pixelsPerUnit_((toPixel - fromPixel) / (high_ - low_)) {}

double ChartScale::position(double value) const {
    return fromPixel_ + (value - low_) * pixelsPerUnit_;
}

std::vector<double> axisTicks(double low, double high, int most) {
    if (!(high > low))
        high = low + 1;
    const double rough = (high - low) / std::max(most, 1);
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    // Holds when even five decades are too small. For 0 to 4321 with `most` 5, the rough step is
    // 864.2 and the decade 100; 100, 200 and 500 all fall short, so the step is 1000 and the ticks
    // run from 0 to 5000.
    double step = decade * 10;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= rough) {
            step = factor * decade;
            break;
        }
    std::vector<double> ticks;
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    // Each tick is multiplied out from its whole number, so rounding errors do not add up along
    // the axis.
    for (double k = first; k <= last; ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step); // no "-0"
    return ticks;
}

void drawValueAxis(QPainter& painter, const QRectF& plot, const ChartScale& y,
                   const std::vector<double>& ticks, const TickLabel& label) {
    const QFontMetrics metrics(painter.font());
    for (const double tick : ticks) {
        if (!within(y, tick))
            continue;
        const double at = y.position(tick);
        painter.setPen(QPen(gridColour, 1));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(labelColour);
        // Two text lines high and centred on the tick, so the label sits level with its grid line.
        // The box starts at x 0 of the painter, so the room for labels is whatever lies left of
        // the plot.
        const QRectF box(0, at - metrics.height(), plot.left() - labelGap, 2 * metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label(tick));
    }
    // Drawn after the grid, so that it covers the ends of the grid lines.
    painter.setPen(QPen(axisColour, 1));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
}

void drawBottomAxis(QPainter& painter, const QRectF& plot, const ChartScale& x,
                    const std::vector<double>& ticks, const TickLabel& label) {
    const QFontMetrics metrics(painter.font());
    for (const double tick : ticks) {
        if (!within(x, tick))
            continue;
        const double at = x.position(tick);
        painter.setPen(QPen(axisColour, 1));
        painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + labelGap));
        const QString text = label(tick);
        // Labels are centred under their ticks without regard to their neighbours; the caller's
        // tick count has to leave them room.
        const double width = metrics.horizontalAdvance(text) + 2;
        painter.setPen(labelColour);
        painter.drawText(QRectF(at - width / 2, plot.bottom() + labelGap, width, metrics.height()),
                         Qt::AlignCenter, text);
    }
    painter.setPen(QPen(axisColour, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

} // namespace quilbo
