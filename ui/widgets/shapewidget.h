#pragma once

#include <QWidget>

namespace quilbo {

// A drawn decoration of a window: a panel (window background, outlined in the window-text
// colour) or a one-pixel line in the window-text colour filling the widget.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Panel, Line };
    ShapeWidget(Kind kind, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

} // namespace quilbo
