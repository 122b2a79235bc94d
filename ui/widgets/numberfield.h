#pragma once

#include <QLineEdit>

namespace quilbo {

// A text field of the options dialog: taking the focus, by key or by click, selects the
// whole text, so that typing replaces the value. The typing limit, unlike maxLength, never
// cuts a text that the program sets itself.
class NumberField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int typingLimit READ typingLimit WRITE setTypingLimit)
public:
    explicit NumberField(QWidget* parent = nullptr);

    int typingLimit() const { return typingLimit_; }
    // 0 lets the user type any length.
    void setTypingLimit(int characters);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int typingLimit_ = 0;
    bool selectAfterPress_ = false;
};

} // namespace quilbo
