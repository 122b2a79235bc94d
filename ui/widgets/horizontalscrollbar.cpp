#include "ui/widgets/horizontalscrollbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace quilbo {

HorizontalScrollBar::HorizontalScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {}

void HorizontalScrollBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(SliderSingleStepAdd);
        break;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

void HorizontalScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    QStyleOptionSlider slider;
    initStyleOption(&slider);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, this);
    // Some styles draw the thumb nearly as light as its groove: this one is drawn darker.
    const QColor fill = palette().color(isSliderDown() ? QPalette::Dark : QPalette::Mid);
    QPainter painter(this);
    painter.fillRect(thumb, fill);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = thumb.adjusted(2, 2, -2, -2);
    focus.backgroundColor = fill;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace quilbo
