#include "ui/analysis/analysischart.h"

#include <QFontMetrics>
#include <QPainter>

namespace quilbo {

namespace {

constexpr double margin = 8;
constexpr double swatchWidth = 18;
constexpr double entryGap = 16;
// Pictures are drawn at twice their size in pixels, for screens that scale.
constexpr int pictureScale = 2;

} // namespace

AnalysisChart::AnalysisChart(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(320, 200);
}

QImage AnalysisChart::picture() const {
    QImage image(pictureSize * pictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pictureScale);
    QPainter painter(&image);
    painter.setFont(font());
    drawWhole(painter, QRectF(QPointF(0, 0), QSizeF(pictureSize)));
    return image;
}

bool AnalysisChart::savePicture(const QString& path) const {
    return picture().save(path, "PNG");
}

void AnalysisChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawWhole(painter, rect());
}

void AnalysisChart::drawWhole(QPainter& painter, const QRectF& area) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    draw(painter, area.adjusted(margin, margin, -margin, -margin));
}

QRectF AnalysisChart::drawTitle(QPainter& painter, const QRectF& area, const QString& title) {
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(Qt::black);
    const double height = QFontMetrics(bold).height();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), height),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.restore();
    return area.adjusted(0, height + margin / 2, 0, 0);
}

QRectF AnalysisChart::drawLegend(QPainter& painter, const QRectF& area,
                                 const std::vector<LegendEntry>& entries) {
    const QFontMetrics metrics(painter.font());
    const double height = metrics.height();
    double x = area.left();
    painter.save();
    for (const LegendEntry& entry : entries) {
        const QRectF swatch(x, area.top() + height * 0.2, swatchWidth, height * 0.6);
        if (entry.band.style() != Qt::NoBrush)
            painter.fillRect(swatch, entry.band);
        if (entry.line.style() != Qt::NoPen) {
            painter.setPen(entry.line);
            painter.drawLine(QPointF(swatch.left(), swatch.center().y()),
                             QPointF(swatch.right(), swatch.center().y()));
        }
        x = swatch.right() + 4;
        painter.setPen(QColor(0x40, 0x40, 0x40));
        const double width = metrics.horizontalAdvance(entry.text) + 2;
        painter.drawText(QRectF(x, area.top(), width, height), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.text);
        x += width + entryGap;
    }
    painter.restore();
    return area.adjusted(0, height + margin / 2, 0, 0);
}

} // namespace quilbo
