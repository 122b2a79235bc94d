#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quilbo {

// A check that runs when the focus is about to leave one of `fields` for another control of
// the same window, unless that control is `exempt`. Qt moves the focus before anyone can
// object, so the focus is taken back into the field for the check and passed on only when
// the check passes; a refused move also swallows the mouse press that caused it, so a
// refused click never reaches the control clicked.
class LeaveCheck : public QObject {
    Q_OBJECT
public:
    // `check` returns whether the field may be left; it reports a failure itself.
    using Check = std::function<bool(QWidget* field)>;

    LeaveCheck(QWidget* window, QList<QWidget*> fields, QList<QWidget*> exempt, Check check);

    // For a command that acts without taking the focus (a click from code, a key sent to the
    // button): runs the check of the field that holds the focus, if any.
    bool leaveFocusedField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved(QWidget* now);
    void moveFocus(QWidget* to, Qt::FocusReason reason);

    QWidget* window_;
    QList<QWidget*> fields_;
    QList<QWidget*> exempt_;
    Check check_;
    QPointer<QWidget> focusOwner_;    // the control of the window that last held the focus
    QPointer<QWidget> refusedTarget_; // where a refused move was headed
    Qt::FocusReason arrivalReason_ = Qt::OtherFocusReason;
    bool movingFocus_ = false;
};

} // namespace quilbo
