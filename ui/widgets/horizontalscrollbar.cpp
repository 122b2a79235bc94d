#include "ui/widgets/horizontalscrollbar.h"

#include <QKeyEvent>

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

} // namespace quilbo
