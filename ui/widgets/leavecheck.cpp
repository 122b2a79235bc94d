#include "ui/widgets/leavecheck.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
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
    return !fields_.contains(field) || check_(field);
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        arrivalReason_ = static_cast<QFocusEvent*>(event)->reason();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == refusedTarget_) {
            refusedTarget_ = nullptr;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Qt gives a clicked control the focus before it delivers the press, so by the time the
// press arrives the check has run and, if it failed, marked the press's target.
void LeaveCheck::focusMoved(QWidget* now) {
    if (movingFocus_ || !now || now->window() != window_)
        return; // a message box, another window, or the dialog closing
    refusedTarget_ = nullptr;
    QWidget* left = std::exchange(focusOwner_, now);
    if (!fields_.contains(left) || left == now || exempt_.contains(now))
        return;
    const Qt::FocusReason reason = arrivalReason_;
    moveFocus(left, Qt::OtherFocusReason);
    if (check_(left))
        moveFocus(now, reason);
    else
        refusedTarget_ = now;
}

void LeaveCheck::moveFocus(QWidget* to, Qt::FocusReason reason) {
    const QScopedValueRollback guard(movingFocus_, true);
    focusOwner_ = to;
    to->setFocus(reason);
}

} // namespace quilbo
