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
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(ink, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace quilbo
