#pragma once

#include <chrono>

namespace quilbo {

// While it lives, the calling thread's timers may come up to `slack` late, so that the system
// can wake the thread for several of them at once; the thread's earlier allowance comes back
// when it goes. Where the system offers no such allowance, nothing changes.
class TimerSlack {
public:
    explicit TimerSlack(std::chrono::nanoseconds slack);
    ~TimerSlack();
    TimerSlack(const TimerSlack&) = delete;
    TimerSlack& operator=(const TimerSlack&) = delete;

    // The calling thread's allowance now, or zero where the system has none.
    static std::chrono::nanoseconds current();

private:
    std::chrono::nanoseconds previous_;
};

} // namespace quilbo
