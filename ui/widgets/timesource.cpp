#include "ui/widgets/timesource.h"

#include <QPointer>
#include <QTimer>

namespace quilbo {

namespace {

class EventLoopTimer final : public WindowTimer {
public:
    EventLoopTimer(QObject& owner, const TimerSpec& spec, std::function<void()> timeout)
        : timer_(new QTimer(spec.name ? &owner : nullptr)) {
        if (spec.name)
            timer_->setObjectName(QString::fromLatin1(spec.name));
        timer_->setSingleShot(spec.singleShot);
        timer_->setTimerType(spec.type);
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
    std::unique_ptr<WindowTimer> makeTimer(QObject& owner, const TimerSpec& spec,
                                           std::function<void()> timeout) override {
        return std::make_unique<EventLoopTimer>(owner, spec, std::move(timeout));
    }
};

} // namespace

TimeSource& eventLoopTime() {
    static EventLoopTime time;
    return time;
}

} // namespace quilbo
