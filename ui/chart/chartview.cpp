#include "ui/chart/chartview.h"

namespace quilbo {

namespace {

// Pictures are drawn at twice their size in pixels, for screens that scale.
constexpr int pictureScale = 2;

} // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {}

QImage ChartView::picture() const {
    QImage image(pictureSize * pictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pictureScale);
    QPainter painter(&image);
    painter.setFont(font());
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pictureSize)));
    return image;
}

bool ChartView::savePicture(const QString& path) const {
    return picture().save(path, "PNG");
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
}

} // namespace quilbo
