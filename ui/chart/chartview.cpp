#include "ui/chart/chartview.h"

#include <QFontMetrics>

namespace quilbo {

namespace {

// Pictures are drawn at twice their size in pixels, for screens that scale.
constexpr int pictureScale = 2;
constexpr double noteScale = 0.85;
constexpr double noteGap = 4;

} // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {}

QImage ChartView::picture() const {
    QImage image(pictureSize * pictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pictureScale);
    QPainter painter(&image);
    painter.setFont(font());
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pictureSize)), note_);
    return image;
}

SaveOutcome ChartView::savePicture(const QString& path) const {
    const QImage image = picture();
    return saveWhole(path, [&image](QIODevice& file) { return image.save(&file, "PNG"); });
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect(), {});
}

QRectF paintPictureNote(QPainter& painter, const QRectF& area, const QStringList& note,
                        const QColor& colour) {
    if (note.isEmpty())
        return area;
    QFont small = painter.font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * noteScale);
    const double height = QFontMetrics(small).height() * note.size();
    const QRectF place(area.left(), area.bottom() - height, area.width(), height);
    painter.save();
    painter.setFont(small);
    painter.setPen(colour);
    painter.drawText(place, Qt::AlignRight | Qt::AlignBottom, note.join(QLatin1Char('\n')));
    painter.restore();
    return area.adjusted(0, 0, 0, -height - noteGap);
}

} // namespace quilbo
