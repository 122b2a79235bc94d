#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <cstdint>

#include "chart/chartscale.h"
#include "chart/slumpscale.h"
#include "session/slumpgeometry.h"
#include "ui/chart/chartaxis.h"
#include "ui/chart/chartcolours.h"
#include "ui/chart/chartlegend.h"

class QPainter;

namespace quilbo {

class SlumpSeries;

inline constexpr const char* slumpGraphTitle = u8"スランプグラフ";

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
    // The latest spin and balance, beside the title.
    const QString& readout() const { return readout_; }
    // Where the title and the readout stand, and where the legend does: on the caption's
    // row while there is room beside them, else on the row of the balance axis's title.
    const QRectF& captionArea() const { return caption_; }
    const QRectF& legendArea() const { return legend_; }

    void paint(QPainter& painter) const;

private:
    void paintPlot(QPainter& painter) const;
    void paintBalanceLine(QPainter& painter) const;
    void paintHitMarks(QPainter& painter) const;
    void paintHitTicks(QPainter& painter) const;
    QImage kakuhenShades() const;
    static QImage hitMark(QRgb colour);
    ChartAxis balanceChartAxis() const;
    ChartAxis spinChartAxis() const;
    void paintAxisLabels(QPainter& painter) const;
    void paintCaption(QPainter& painter) const;
    std::vector<LegendEntry> legendEntries() const;
    LegendLook legendLook() const;
    void layOutCaption();

    const SlumpSeries& series_;
    QRect area_;
    QFont font_;
    QFont captionFont_;
    QRectF plot_;
    AxisScale spins_;
    AxisScale balances_;
    ChartScale spinPixels_;
    ChartScale balancePixels_;
    SlumpGeometry geometry_;
    QString readout_;
    QRectF caption_;
    QRectF legend_;
};

} // namespace quilbo
