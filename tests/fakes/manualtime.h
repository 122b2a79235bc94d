#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/widgets/timesource.h"

namespace quilbo::testing {

class ManualTime;

// A timer that fires only when its time moves past the moment it is due.
class ManualTimer final : public WindowTimer {
public:
    ManualTimer(ManualTime& time, const TimerOptions& options, std::function<void()> timeout);
    ~ManualTimer() override;
    ManualTimer(const ManualTimer&) = delete;
    ManualTimer& operator=(const ManualTimer&) = delete;

    void setInterval(std::chrono::milliseconds interval) override {
        interval_ = interval;
        if (active_)
            start();
    }
    std::chrono::milliseconds interval() const override { return interval_; }
    void start() override;
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    const std::string& name() const { return name_; }
    int ticks() const { return ticks_; }

private:
    friend class ManualTime;

    ManualTime* time_;
    std::string name_;
    bool singleShot_;
    std::function<void()> timeout_;
    std::chrono::milliseconds interval_{0};
    bool active_ = false;
    TimeSource::Clock::time_point due_{};
    std::uint64_t startOrder_ = 0; // of two timers due together, the one started first fires
    int ticks_ = 0;
};

// Time that stands still until the test moves it on. Moving it fires every timer that falls
// due on the way, each at its moment and in order, and hands out the events posted meanwhile,
// as the event loop would between two timers.
class ManualTime final : public TimeSource {
public:
    ManualTime() = default;
    ~ManualTime() override {
        for (ManualTimer* timer : timers_)
            timer->time_ = nullptr;
    }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    Clock::time_point now() const override { return now_; }
    std::unique_ptr<WindowTimer> makeTimer(QObject&, const TimerOptions& options,
                                           std::function<void()> timeout) override {
        return std::make_unique<ManualTimer>(*this, options, std::move(timeout));
    }

    void advance(std::chrono::nanoseconds step) {
        const Clock::time_point end = now_ + step;
        QCoreApplication::sendPostedEvents();
        while (ManualTimer* timer = nextDueBy(end)) {
            now_ = timer->due_;
            ++timer->ticks_;
            if (timer->singleShot_) {
                timer->active_ = false;
            } else {
                assert(timer->interval_.count() > 0);
                timer->due_ += timer->interval_;
            }
            // The timeout may stop, start or delete any timer, this one too.
            std::function<void()> timeout = timer->timeout_;
            timeout();
            QCoreApplication::sendPostedEvents();
        }
        now_ = end;
    }

    // The live timer of that name, or nullptr.
    ManualTimer* timer(const std::string& name) const {
        const auto found =
            std::find_if(timers_.begin(), timers_.end(),
                         [&](const ManualTimer* timer) { return timer->name() == name; });
        return found == timers_.end() ? nullptr : *found;
    }

private:
    friend class ManualTimer;

    ManualTimer* nextDueBy(Clock::time_point end) const {
        ManualTimer* next = nullptr;
        for (ManualTimer* timer : timers_)
            if (timer->active_ && timer->due_ <= end &&
                (!next || timer->due_ < next->due_ ||
                 (timer->due_ == next->due_ && timer->startOrder_ < next->startOrder_)))
                next = timer;
        return next;
    }

    // An hour in, so that no reading of the clock is its epoch.
    Clock::time_point now_ = Clock::time_point(std::chrono::hours(1));
    std::vector<ManualTimer*> timers_;
    std::uint64_t starts_ = 0;
};

inline ManualTimer::ManualTimer(ManualTime& time, const TimerOptions& options,
                                std::function<void()> timeout)
    : time_(&time)
    , name_(options.name ? options.name : "")
    , singleShot_(options.singleShot)
    , timeout_(std::move(timeout)) {
    time.timers_.push_back(this);
}

inline ManualTimer::~ManualTimer() {
    if (time_)
        std::erase(time_->timers_, this);
}

inline void ManualTimer::start() {
    assert(time_);
    active_ = true;
    due_ = time_->now_ + interval_;
    startOrder_ = ++time_->starts_;
}

} // namespace quilbo::testing
