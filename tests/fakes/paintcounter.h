#pragma once

#include <QEvent>
#include <QObject>

namespace quilbo::testing {

// Counts the pictures a widget paints, once installed as its event filter.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace quilbo::testing
