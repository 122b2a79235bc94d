#pragma once

#include <QScrollBar>

namespace quilbo {

// A horizontal scroll bar whose Left and Right keys move the thumb the way they point;
// Qt's own steps them the other way round, for the sake of vertical bars. Its thumb is darker
// than its groove, and wears a focus mark while the bar has the focus, which the style alone
// does not draw.
class HorizontalScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HorizontalScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quilbo
