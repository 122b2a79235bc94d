#include "ui/widgets/framedplacement.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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
            placedFrame_ = window_.frameGeometry().size();
            place_(window_);
            QTimer::singleShot(frameWaitMilliseconds, this, &FramedPlacement::finish);
        } else if (shown_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   window_.frameGeometry().size() != placedFrame_) {
            // Only the window manager's frame changes the frame's size; a move by the user
            // leaves it alone.
            place_(window_);
            finish();
        }
        return false;
    }

private:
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
};

} // namespace

void placeFrameOnShow(QWidget& window, std::function<void(QWidget&)> place) {
    new FramedPlacement(window, std::move(place));
}

void centreOnScreen(QWidget& window) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(frame.topLeft());
}

void centreOverOwner(QWidget& window) {
    if (const QWidget* owner = window.parentWidget())
        placeOver(window, *owner->window());
}

} // namespace quilbo
