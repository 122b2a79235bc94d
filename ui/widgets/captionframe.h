#pragma once

#include <QGroupBox>

namespace quilbo {

// A frame whose caption sits on its top border line, near the left, with the line broken
// behind it; the border runs at half the caption's height, so everything placed below that
// lies inside. Qt's group box styles put the caption above the line instead.
class CaptionFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionFrame(QWidget* parent = nullptr);

    // The row of the top border line, and the caption's box, in the frame's coordinates.
    int borderTop() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quilbo
