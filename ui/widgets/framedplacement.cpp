#include "ui/widgets/framedplacement.h"

#include <QEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ui/widgets/toolwindow.h"

namespace quilbo {

namespace {

// How long after the first showing the window manager's frame may still arrive.
constexpr int frameWaitMilliseconds = 5000;
// The frame's margins can arrive without a move or resize; they are looked at this often.
constexpr int frameLookMilliseconds = 50;
// A window manager that keeps putting the window elsewhere has the last word after these.
constexpr int placementRetries = 3;

QMargins frameMargins(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

class FramedPlacement : public QObject {
public:
    FramedPlacement(QWidget& window, std::function<void(QWidget&)> place)
        : QObject(&window)
        , window_(window)
        , place_(std::move(place)) {
        window.installEventFilter(this);
        look_.setInterval(frameLookMilliseconds);
        connect(&look_, &QTimer::timeout, this,
                [this] { follow(arrival_.polled(frameMargins(window_))); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !reporter_) {
            // The window manager's reports move the native window; the widget follows them.
            handle_ = window_.windowHandle();
            reporter_ = handle_ ? static_cast<QObject*>(handle_) : &window_;
            if (handle_)
                handle_->installEventFilter(this);
            QTimer::singleShot(frameWaitMilliseconds, this, &FramedPlacement::finish);
            look_.start();
            placeNow();
        } else if (watched == reporter_ && !placing_ &&
                   (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            // A report may be older than the last placement, so it is judged by what it
            // reports; placing again waits until the widget has taken the report in.
            const FrameArrival::Next next =
                arrival_.reported(frameMargins(window_), reportedFrame(*event));
            if (next == FrameArrival::Next::Place)
                QTimer::singleShot(0, this, &FramedPlacement::placeNow);
            else
                follow(next);
        }
        return false;
    }

private:
    QRect reportedFrame(const QEvent& event) const {
        QRect client = handle_ ? handle_->geometry() : window_.geometry();
        if (event.type() == QEvent::Move)
            client.moveTopLeft(static_cast<const QMoveEvent&>(event).pos());
        else
            client.setSize(static_cast<const QResizeEvent&>(event).size());
        return client.marginsAdded(frameMargins(window_));
    }

    void follow(FrameArrival::Next next) {
        if (next == FrameArrival::Next::Place)
            placeNow();
        else if (next == FrameArrival::Next::Done)
            finish();
    }

    // The placement's own moves and resizes are no report of the window manager's.
    void placeNow() {
        if (done_)
            return;
        const QRect before = frameOf(window_);
        placing_ = true;
        place_(window_);
        placing_ = false;
        follow(arrival_.placed(frameMargins(window_), before, frameOf(window_)));
    }

    void finish() {
        done_ = true;
        look_.stop();
        window_.removeEventFilter(this);
        if (reporter_)
            reporter_->removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    std::function<void(QWidget&)> place_;
    FrameArrival arrival_;
    QTimer look_;
    QPointer<QWindow> handle_;
    QPointer<QObject> reporter_;
    bool placing_ = false;
    bool done_ = false;
};

} // namespace

FrameArrival::Next FrameArrival::placed(QMargins margins, const QRect& before, const QRect& after) {
    margins_ = margins;
    frame_ = after;
    return !margins.isNull() && before == after ? Next::Done : Next::Wait;
}

FrameArrival::Next FrameArrival::reported(QMargins margins, const QRect& frame) {
    if (margins != margins_)
        return Next::Place;
    // With no frame yet the window manager has not placed the window for good.
    if (margins.isNull())
        return Next::Wait;
    if (frame == frame_)
        return Next::Done;
    return ++retries_ <= placementRetries ? Next::Place : Next::Done;
}

FrameArrival::Next FrameArrival::polled(QMargins margins) const {
    return margins != margins_ ? Next::Place : Next::Wait;
}

void placeFrameOnShow(QWidget& window, std::function<void(QWidget&)> place) {
    new FramedPlacement(window, std::move(place));
}

QRect frameOf(const QWidget& window) {
    return window.geometry().marginsAdded(frameMargins(window));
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
    const QMargins margins = frameMargins(window);
    const QSize border(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect placed =
        frameInside(frameOf(window).size(), window.minimumSize() + border, centre, area);
    window.setGeometry(placed.marginsRemoved(margins));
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
