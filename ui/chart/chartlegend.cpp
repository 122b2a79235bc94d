#include "ui/chart/chartlegend.h"

#include <QFontMetrics>
#include <algorithm>

namespace quilbo {

namespace {

void paintMark(QPainter& painter, const QRectF& box, const LegendMark& mark) {
    QRectF shape = box;
    if (mark.widthShare != 1) {
        shape.setWidth(box.width() * mark.widthShare);
        shape.moveCenter(box.center());
    }
    if (mark.round || mark.outline.style() != Qt::NoPen) {
        painter.setPen(mark.outline);
        painter.setBrush(mark.fill);
        if (mark.round)
            painter.drawEllipse(shape);
        else
            painter.drawRect(shape);
    } else if (mark.fill.style() != Qt::NoBrush) {
        painter.fillRect(shape, mark.fill);
    }
    if (mark.line.style() != Qt::NoPen) {
        painter.setPen(mark.line);
        painter.drawLine(QPointF(shape.left(), shape.center().y()),
                         QPointF(shape.right(), shape.center().y()));
    }
}

} // namespace

double legendWidth(const QFontMetrics& metrics, const std::vector<LegendEntry>& entries,
                   const LegendLook& look) {
    double width = 0;
    for (const LegendEntry& entry : entries)
        width += look.markSize.width() + look.markGap + metrics.horizontalAdvance(entry.text);
    if (!entries.empty())
        width += look.entryGap * static_cast<double>(entries.size() - 1);
    return width;
}

std::vector<std::vector<LegendEntry>> legendRows(const QFontMetrics& metrics,
                                                 const std::vector<LegendEntry>& entries,
                                                 const LegendLook& look, double width) {
    std::vector<std::vector<LegendEntry>> rows;
    for (const LegendEntry& entry : entries) {
        if (!rows.empty()) {
            std::vector<LegendEntry> longer = rows.back();
            longer.push_back(entry);
            if (legendWidth(metrics, longer, look) <= width) {
                rows.back() = std::move(longer);
                continue;
            }
        }
        rows.push_back({entry});
    }
    return rows;
}

std::vector<QRectF> paintLegend(QPainter& painter, const QRectF& row,
                                const std::vector<LegendEntry>& entries, const LegendLook& look) {
    const QFontMetrics metrics(painter.font());
    const double markTop = row.center().y() - look.markSize.height() / 2;
    std::vector<QRectF> boxes;
    const auto paintText = [&](double left, double width, const QString& text) {
        painter.setPen(look.text);
        boxes.emplace_back(left, row.top(), width, row.height());
        painter.drawText(boxes.back(), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    painter.save();
    if (look.alignment & Qt::AlignRight) {
        double right = row.right();
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            const double textWidth = metrics.horizontalAdvance(entry->text);
            paintText(right - textWidth, textWidth, entry->text);
            const QRectF box(
                QPointF(right - textWidth - look.markGap - look.markSize.width(), markTop),
                look.markSize);
            paintMark(painter, box, entry->mark);
            right = box.left() - look.entryGap;
        }
        std::reverse(boxes.begin(), boxes.end());
    } else {
        double left = row.left();
        for (const LegendEntry& entry : entries) {
            const QRectF box(QPointF(left, markTop), look.markSize);
            paintMark(painter, box, entry.mark);
            left = box.right() + look.markGap;
            const double textWidth = metrics.horizontalAdvance(entry.text);
            paintText(left, textWidth, entry.text);
            left += textWidth + look.entryGap;
        }
    }
    painter.restore();
    return boxes;
}

} // namespace quilbo
