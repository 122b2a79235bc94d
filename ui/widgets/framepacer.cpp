#include "ui/widgets/framepacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quilbo {

namespace {

// When the screen does not tell its rate.
constexpr double usualRefreshRate = 60.0;

} // namespace

FramePacer::FramePacer(QWidget& window, std::function<void()> catchUp, TimeSource& time)
    : QObject(&window)
    , window_(window)
    , catchUp_(std::move(catchUp))
    , time_(time)
    , nextFrame_(time.makeTimer(*this, {.singleShot = true, .type = Qt::PreciseTimer},
                                [this] { frame(); })) {
    window.installEventFilter(this);
}

std::chrono::nanoseconds FramePacer::frameInterval() const {
    const QScreen* screen = window_.screen();
    const double rate =
        screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : usualRefreshRate;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
}

void FramePacer::requestCatchUp() {
    catchUpWaits_ = true;
    scheduleFrame();
}

void FramePacer::flush() {
    if (std::exchange(catchUpWaits_, false))
        catchUp_();
}

// Qt asks a window to paint what is marked dirty by an update request; held back, the marks
// stay, and the frame's own request paints them all.
bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::UpdateRequest || painting_)
        return false;
    paintWaits_ = true;
    scheduleFrame();
    return true;
}

void FramePacer::scheduleFrame() {
    if (nextFrame_->isActive())
        return;
    const auto sinceFrame =
        lastFrame_ ? std::chrono::nanoseconds(time_.now() - *lastFrame_) : frameInterval();
    nextFrame_->setInterval(
        std::max(std::chrono::milliseconds(0),
                 std::chrono::ceil<std::chrono::milliseconds>(frameInterval() - sinceFrame)));
    nextFrame_->start();
}

void FramePacer::frame() {
    lastFrame_ = time_.now();
    flush();
    if (std::exchange(paintWaits_, false)) {
        painting_ = true;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window_, &request);
        painting_ = false;
    }
}

} // namespace quilbo
