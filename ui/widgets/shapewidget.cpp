#include "ui/widgets/shapewidget.h"

#include <QPainter>

namespace quilbo {

ShapeWidget::ShapeWidget(Kind kind, QWidget* parent)
    : QWidget(parent)
    , kind_(kind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::Text);
    if (kind_ == Kind::Line) {
        painter.fillRect(rect(), ink);
        return;
    }
    // The outline is filled rather than stroked: at a fractional scale the widget may begin
    // between two device pixels, where a one-pixel pen on its edge falls outside what it paints,
    // while a fill covers the whole device pixels of the edge's logical pixel.
    painter.fillRect(rect(), ink);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
}

} // namespace quilbo
