#pragma once

#include <QtCore/qnamespace.h>
#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace quilbo {

// A timer a window keeps: once started it calls its action every interval, or once.
class WindowTimer {
public:
    virtual ~WindowTimer() = default;
    // A running timer starts over with the new interval.
    virtual void setInterval(std::chrono::milliseconds interval) = 0;
    virtual std::chrono::milliseconds interval() const = 0;
    // The first call comes one interval from now; a running timer starts over.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

struct TimerOptions {
    // A named timer is its owner's child, found by that name; one without a name is no one's.
    const char* name = nullptr;
    bool singleShot = false;
    Qt::TimerType type = Qt::CoarseTimer;
};

// The clock and the timers a window goes by: the event loop's in the program, and in tests
// one that the test moves on by hand.
class TimeSource {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~TimeSource() = default;
    virtual Clock::time_point now() const = 0;
    // A timer that calls `timeout` on the owner's thread; it must not outlive the owner.
    virtual std::unique_ptr<WindowTimer> makeTimer(QObject& owner, const TimerOptions& options,
                                                   std::function<void()> timeout) = 0;
};

// QTimers on the owner's event loop, and the steady clock. It holds no state, so one serves
// every window.
TimeSource& eventLoopTime();

} // namespace quilbo
