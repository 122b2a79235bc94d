#include "platform/display/timerslack.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace quilbo {

namespace {

void allow(std::chrono::nanoseconds slack) {
#if defined(__linux__)
    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack.count()), 0, 0, 0);
#else
    (void)slack;
#endif
}

} // namespace

TimerSlack::TimerSlack(std::chrono::nanoseconds slack)
    : previous_(current()) {
    allow(slack);
}

TimerSlack::~TimerSlack() {
    allow(previous_);
}

std::chrono::nanoseconds TimerSlack::current() {
#if defined(__linux__)
    return std::chrono::nanoseconds(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0));
#else
    return std::chrono::nanoseconds(0);
#endif
}

} // namespace quilbo
