#include "leavecheck.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <utility>

namespace quilbo {

LeaveCheck::LeaveCheck(QWidget* window, QList<QWidget*> fields, QList<QWidget*> exempt, Check check)
    : QObject(window)
    , window_(window)
    , fields_(std::move(fields))
    , exempt_(std::move(exempt))
    , check_(std::move(check)) {
    for (QWidget* control : window_->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && !exempt_.contains(control))
            control->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMoved(now); });
}

bool LeaveCheck::leaveFocusedField() {
    QWidget* field = window_->focusWidget();
    if (!fields_.contains(field) || check_(field))
        return true;
    keepFocusIn(field);
    return false;
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && watched == refusedTarget_) {
        refusedTarget_ = nullptr;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Qt gives a clicked control the focus before it delivers the press, so by the time the
// press arrives the refusal has already happened and marked its target.
void LeaveCheck::focusMoved(QWidget* now) {
    if (refusing_ || !now || now->window() != window_)
        return; // a message box, another window, or the dialog closing
    refusedTarget_ = nullptr;
    QWidget* left = std::exchange(focusOwner_, now);
    if (!fields_.contains(left) || left == now || exempt_.contains(now) || check_(left))
        return;
    keepFocusIn(left);
    refusedTarget_ = now;
}

void LeaveCheck::keepFocusIn(QWidget* field) {
    const QScopedValueRollback guard(refusing_, true);
    focusOwner_ = field;
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace quilbo
