#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <vector>

namespace quilbo {

// The small picture before a legend's text: a box or a dot, filled and outlined, or a short
// line across it, or a narrow upright bar (its width the share of the box's).
struct LegendMark {
    QBrush fill = Qt::NoBrush;
    QPen outline = Qt::NoPen;
    QPen line = Qt::NoPen;
    bool round = false;
    double widthShare = 1;
};

struct LegendEntry {
    QString text;
    LegendMark mark;
};

struct LegendLook {
    QSizeF markSize;
    double markGap = 0;  // between a mark and its text
    double entryGap = 0; // between one entry's text and the next mark
    QColor text;
    // Qt::AlignLeft from the row's left, or Qt::AlignRight up to its right.
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The width the entries take in a row.
double legendWidth(const QFontMetrics& metrics, const std::vector<LegendEntry>& entries,
                   const LegendLook& look);
// The entries in their order in rows no wider than `width`; each row holds one entry at least.
std::vector<std::vector<LegendEntry>> legendRows(const QFontMetrics& metrics,
                                                 const std::vector<LegendEntry>& entries,
                                                 const LegendLook& look, double width);
// The entries in one row, each mark and text centred on the row's height. Returns the box
// each entry's text was drawn in, in the entries' order.
std::vector<QRectF> paintLegend(QPainter& painter, const QRectF& row,
                                const std::vector<LegendEntry>& entries, const LegendLook& look);

} // namespace quilbo
