#include "ui/widgets/framedplacement.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ui/widgets/toolwindow.h"

namespace quilbo {

namespace {

// How long after the first showing the window manager's frame may still arrive.
constexpr int frameWaitMilliseconds = 5000;

class FramedPlacement : public QObject {
public:
    FramedPlacement(QWidget& window, std::function<void(QWidget&)> place)
        : QObject(&window)
        , window_(window)
        , place_(std::move(place)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            // The frame's arrival moves the native window, not the widget.
            handle_ = window_.windowHandle();
            if (handle_)
                handle_->installEventFilter(this);
            placeNow();
            QTimer::singleShot(frameWaitMilliseconds, this, &FramedPlacement::finish);
        } else if (shown_ && !placing_ &&
                   (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   window_.frameGeometry().size() != placedFrame_) {
            // Only the window manager's frame changes the frame's size; a move by the user
            // leaves it alone.
            placeNow();
            finish();
        }
        return false;
    }

private:
    // The placement's own moves and resizes are no frame arriving.
    void placeNow() {
        placing_ = true;
        place_(window_);
        placing_ = false;
        placedFrame_ = window_.frameGeometry().size();
    }

    void finish() {
        window_.removeEventFilter(this);
        if (handle_)
            handle_->removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    std::function<void(QWidget&)> place_;
    QPointer<QWindow> handle_;
    QSize placedFrame_;
    bool shown_ = false;
    bool placing_ = false;
};

} // namespace

void placeFrameOnShow(QWidget& window, std::function<void(QWidget&)> place) {
    new FramedPlacement(window, std::move(place));
}

QRect frameInside(QSize frame, QSize smallest, QPoint centre, const QRect& area) {
    frame = frame.boundedTo(area.size()).expandedTo(smallest);
    QRect placed(QPoint(), frame);
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), area.left(),
                               std::max(area.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), area.top(),
                              std::max(area.top(), area.bottom() + 1 - placed.height())));
    return placed;
}

void placeFrameInside(QWidget& window, QPoint centre, const QRect& area) {
    const QRect frame = window.frameGeometry();
    const QSize border = frame.size() - window.size();
    const QRect placed = frameInside(frame.size(), window.minimumSize() + border, centre, area);
    if (placed.size() != frame.size())
        window.resize(placed.size() - border);
    window.move(placed.topLeft());
}

void centreOnScreen(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    placeFrameInside(window, area.center(), area);
}

void centreOverOwner(QWidget& window) {
    if (const QWidget* owner = window.parentWidget())
        placeOver(window, *owner->window());
    else
        centreOnScreen(window);
}

} // namespace quilbo
