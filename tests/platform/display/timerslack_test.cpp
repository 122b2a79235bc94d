#include <gtest/gtest.h>

#include "platform/display/timerslack.h"

namespace quilbo {
namespace {

using std::chrono::microseconds;

TEST(TimerSlack, HoldsWhileItLivesAndGivesBackTheEarlierAllowance) {
#if !defined(__linux__)
    GTEST_SKIP() << "only Linux lets a thread's timers come late";
#endif
    const auto before = TimerSlack::current();
    {
        const TimerSlack outer(microseconds(4000));
        EXPECT_EQ(TimerSlack::current(), microseconds(4000));
        {
            const TimerSlack inner(microseconds(700));
            EXPECT_EQ(TimerSlack::current(), microseconds(700));
        }
        EXPECT_EQ(TimerSlack::current(), microseconds(4000));
    }
    EXPECT_EQ(TimerSlack::current(), before);
}

} // namespace
} // namespace quilbo
