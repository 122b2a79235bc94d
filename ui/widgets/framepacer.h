#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "ui/widgets/timesource.h"

class QWidget;

namespace quilbo {

// Holds a window's screen work to one frame of its screen at most: its paints, and a catch-up
// that puts what the window holds back onto its widgets. Work asked for within a frame of the
// last waits for that frame's end, and then goes all together, so the screen always ends up
// showing the latest state.
class FramePacer : public QObject {
public:
    FramePacer(QWidget& window, std::function<void()> catchUp, TimeSource& time = eventLoopTime());

    // The window holds something back: catch up at the next frame.
    void requestCatchUp();
    // Catches up now, if a catch-up waits; the paint still comes with the frame.
    void flush();

    std::chrono::nanoseconds frameInterval() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleFrame();
    void frame();

    QWidget& window_;
    std::function<void()> catchUp_;
    TimeSource& time_;
    std::optional<TimeSource::Clock::time_point> lastFrame_;
    std::unique_ptr<WindowTimer> nextFrame_;
    bool catchUpWaits_ = false;
    bool paintWaits_ = false;
    bool painting_ = false;
};

} // namespace quilbo
