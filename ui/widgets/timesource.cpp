#include "ui/widgets/timesource.h"

#include <QPointer>
#include <QTimer>

namespace quilbo {

namespace {

class EventLoopTimer final : public WindowTimer {
public:
    EventLoopTimer(QObject& owner, const TimerOptions& options, std::function<void()> timeout)
        : timer_(new QTimer(options.name ? &owner : nullptr)) {
        if (options.name)
            timer_->setObjectName(QString::fromLatin1(options.name));
        timer_->setSingleShot(options.singleShot);
        timer_->setTimerType(options.type);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(timeout));
    }
    ~EventLoopTimer() override { delete timer_.data(); }
    EventLoopTimer(const EventLoopTimer&) = delete;
    EventLoopTimer& operator=(const EventLoopTimer&) = delete;

    void setInterval(std::chrono::milliseconds interval) override { timer_->setInterval(interval); }
    std::chrono::milliseconds interval() const override { return timer_->intervalAsDuration(); }
    void start() override { timer_->start(); }
    void stop() override { timer_->stop(); }
    bool isActive() const override { return timer_->isActive(); }

private:
    QPointer<QTimer> timer_;
};

class EventLoopTime final : public TimeSource {
public:
    Clock::time_point now() const override { return Clock::now(); }
    std::unique_ptr<WindowTimer> makeTimer(QObject& owner, const TimerOptions& options,
                                           std::function<void()> timeout) override {
        return std::make_unique<EventLoopTimer>(owner, options, std::move(timeout));
    }
};

} // namespace

TimeSource& eventLoopTime() {
    static EventLoopTime time;
    return time;
}

} // namespace quilbo
