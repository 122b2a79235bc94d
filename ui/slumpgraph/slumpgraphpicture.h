#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <cstdint>

#include "chart/slumpgeometry.h"
#include "chart/slumpscale.h"

class QPainter;

namespace quilbo {

class SlumpSeries;

inline constexpr const char* slumpGraphTitle = u8"スランプグラフ";

// The graph's colours, named for what they paint.
struct SlumpGraphColours {
    static constexpr QRgb window = qRgb(0xf4, 0xf4, 0xf2);
    static constexpr QRgb plot = qRgb(0xff, 0xff, 0xff);
    static constexpr QRgb grid = qRgb(0xe2, 0xe2, 0xe2);
    static constexpr QRgb frame = qRgb(0x9a, 0x9a, 0x9a);
    static constexpr QRgb zeroLine = qRgb(0x40, 0x40, 0x40);
    static constexpr QRgb text = qRgb(0x20, 0x20, 0x20);
    static constexpr QRgb balanceLine = qRgb(0x1f, 0x2f, 0x6a);
    static constexpr QRgb kakuhenStretch = qRgb(0xcc, 0xf0, 0xcc);
    static constexpr QRgb kakuhenHit = qRgb(0xe5, 0x39, 0x35);
    static constexpr QRgb normalHit = qRgb(0x1e, 0x88, 0xe5);
};

// The picture of a slump series laid out in a rectangle: a caption with the latest spin and
// balance, a legend, the axes, the kakuhen stretches shaded, the balance line and the hits.
// Laying out and painting cost the same for any length of play.
class SlumpGraphPicture {
public:
    SlumpGraphPicture(const SlumpSeries& series, const QRect& area, const QFont& font);

    const QRectF& plotArea() const { return plot_; }
    const AxisScale& spinAxis() const { return spins_; }
    const AxisScale& balanceAxis() const { return balances_; }
    const SlumpGeometry& geometry() const { return geometry_; }
    double xOfSpin(std::int64_t spin) const;
    double yOfBalance(std::int64_t balance) const;
    // The row of pixels that the zero line fills.
    int zeroLineRow() const;
    // Each hit is a mark on the line while there is room for them; when there are too many
    // to tell apart, it is a tick in the row of its kind along the foot of the plot.
    bool marksHitsOnLine() const;
    QRect hitTickRow(HitKind kind) const;

    void paint(QPainter& painter) const;

private:
    void paintPlot(QPainter& painter) const;
    void paintBalanceLine(QPainter& painter) const;
    void paintHitMarks(QPainter& painter) const;
    void paintHitTicks(QPainter& painter) const;
    QImage kakuhenShades() const;
    static QImage hitMark(QRgb colour);
    void paintAxisLabels(QPainter& painter) const;
    void paintCaption(QPainter& painter) const;

    const SlumpSeries& series_;
    QRect area_;
    QFont font_;
    QFont captionFont_;
    QRectF plot_;
    AxisScale spins_;
    AxisScale balances_;
    SlumpGeometry geometry_;
};

} // namespace quilbo
