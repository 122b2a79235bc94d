#include "ui/widgets/numberfield.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace quilbo {

NumberField::NumberField(QWidget* parent)
    : QLineEdit(parent) {}

void NumberField::setTypingLimit(int characters) {
    typingLimit_ = characters;
    delete validator();
    // A line edit undoes any edit of the user's (typing, pasting, dropping) that its validator
    // rejects, but takes a text set by the program whatever the validator says.
    if (characters > 0)
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(".{0,%1}").arg(characters),
                               QRegularExpression::DotMatchesEverythingOption),
            this));
}

void NumberField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a context menu keeps the user's selection.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    selectAll();
    selectAfterPress_ = reason == Qt::MouseFocusReason;
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    selectAfterPress_ = false;
    QLineEdit::focusOutEvent(event);
}

void NumberField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // The press that brought the focus would otherwise put the cursor where it landed.
    if (selectAfterPress_) {
        selectAfterPress_ = false;
        selectAll();
    }
}

} // namespace quilbo
