#include <gtest/gtest.h>

#include <vector>

#include "session/spinschedule.h"

using namespace std::chrono_literals;
using quilbo::SpinSchedule;

namespace {

const SpinSchedule::Clock::time_point start{1h};

// The spins played by ticks at the given times after the start.
std::vector<int> spinsAtTicks(std::chrono::milliseconds interval,
                              const std::vector<std::chrono::microseconds>& ticks) {
    SpinSchedule schedule;
    schedule.restart(start, interval);
    std::vector<int> spins;
    for (const auto tick : ticks)
        spins.push_back(schedule.takeDueSpins(start + tick));
    return spins;
}

TEST(SpinSchedule, FirstSpinFallsDueOneIntervalAfterTheStart) {
    EXPECT_EQ(spinsAtTicks(200ms, {0ms, 100ms, 198ms, 200ms, 201ms, 398ms, 400ms}),
              (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
}

TEST(SpinSchedule, ATickAHairEarlyStillPlaysItsSpin) {
    EXPECT_EQ(spinsAtTicks(10ms, {9990us, 19990us}), (std::vector<int>{1, 1}));
    EXPECT_EQ(spinsAtTicks(1ms, {400us, 600us}), (std::vector<int>{0, 1}));
}

TEST(SpinSchedule, ALateTickPlaysTheSpinsItMissed) {
    EXPECT_EQ(spinsAtTicks(5ms, {5ms, 17ms, 20ms, 21ms}), (std::vector<int>{1, 2, 1, 0}));
}

TEST(SpinSchedule, SlowTicksAtOneMillisecondStillPlayAThousandSpinsASecond) {
    SpinSchedule schedule;
    schedule.restart(start, 1ms);
    int spins = 0;
    for (auto tick = 1100us; tick <= 1s; tick += 1100us)
        spins += schedule.takeDueSpins(start + tick);
    spins += schedule.takeDueSpins(start + 1s);
    EXPECT_EQ(spins, 1000);
}

TEST(SpinSchedule, ABacklogIsPlayedOffAFewSpinsATick) {
    constexpr int cap = SpinSchedule::maxSpinsPerTick;
    constexpr int backlog = 3 * cap + 10;
    static_assert(std::chrono::milliseconds(backlog) <= SpinSchedule::maxLag);
    const std::chrono::microseconds late = std::chrono::milliseconds(backlog);
    EXPECT_EQ(spinsAtTicks(1ms, {late, late, late, late, late + 1ms}),
              (std::vector<int>{cap, cap, cap, 10, 1}));
}

TEST(SpinSchedule, AStallIsNotMadeUp) {
    const int cap = SpinSchedule::maxSpinsPerTick;
    EXPECT_EQ(spinsAtTicks(1ms, {10s, 10s, 10001ms}), (std::vector<int>{cap, 0, 1}));
    // At long intervals a stall of a few spins is still made up.
    EXPECT_EQ(spinsAtTicks(200ms, {1s}), (std::vector<int>{5}));
}

TEST(SpinSchedule, RestartBeginsAFreshCount) {
    SpinSchedule schedule;
    schedule.restart(start, 10ms);
    EXPECT_EQ(schedule.takeDueSpins(start + 35ms), 3);
    schedule.restart(start + 35ms, 20ms);
    EXPECT_EQ(schedule.takeDueSpins(start + 45ms), 0);
    EXPECT_EQ(schedule.takeDueSpins(start + 55ms), 1);
}

} // namespace
