#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/simulate/liveplay.h"
#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/statekernel.h"
#include "fakes/scriptedrandom.h"
#include "machines.h"

namespace quilbo {
namespace {

using testing::machineState;
using testing::ScriptedRandom;
using testing::stateMachine;

constexpr int normal = 0;
constexpr int st = 1;
constexpr int jitan = 2;
constexpr int yuTime = 3;
constexpr int holdLeft = 4;

// 通常 at 1/10 with a 小当たり at 1/10 a spin; its hits lead to an ST of 3 spins at 1/4 or a
// 時短 of 2; after the ST come 2 spins of 残保留 at normal odds; the 遊タイム, a 時短 of 4 spins,
// after 5 spins at normal odds.
StateMachine smallMachine() {
    StateMachine machine = stateMachine(
        {machineState(10, false, {{0.5, 300, st, 0}, {0.5, 300, jitan, 0}}),
         machineState(4, true, {{1.0, 1400, st, 0}}, StateEnd::afterSpins, 3, holdLeft),
         machineState(10, true, {{1.0, 300, st, 0}}, StateEnd::afterSpins, 2, normal),
         machineState(10, true, {{1.0, 300, st, 0}}, StateEnd::afterSpins, 4, normal),
         machineState(10, false, {{1.0, 300, st, 0}}, StateEnd::afterSpins, 2, normal)});
    machine.states[normal].events = {{0.1, 10, normal}};
    machine.yuTime = YuTimeRule{5, yuTime, true};
    return machine;
}

// What a spin is expected to come to, and the play after it.
struct Step {
    std::vector<float> draws;
    LiveSpin::Kind kind;
    int row;
    int state;
    std::optional<std::int64_t> spinsLeft;
    std::optional<std::int64_t> spinsToYuTime;
    std::int64_t chainEnded = 0;
    bool yuTime = false;
};

constexpr auto miss = LiveSpin::Kind::miss;
constexpr auto hit = LiveSpin::Kind::hit;
constexpr auto event = LiveSpin::Kind::event;
constexpr auto none = std::nullopt;

TEST(LivePlay, FollowsASmallMachineThroughItsChainsAndItsYuTime) {
    const std::vector<Step> steps{
        {{0.5f}, miss, -1, normal, none, 4},
        {{0.15f}, event, 0, normal, none, 3},
        {{0.05f, 0.25f}, hit, 0, st, 3, 5},
        {{0.5f}, miss, -1, st, 2, 5},
        {{0.1f}, hit, 0, st, 3, 5}, // the ST's hit renews it
        {{0.5f}, miss, -1, st, 2, 5},
        {{0.5f}, miss, -1, st, 1, 5},
        {{0.5f}, miss, -1, holdLeft, 2, 5, 2}, // without the support the chain of 2 ends
        {{0.5f}, miss, -1, holdLeft, 1, 4},
        {{0.5f}, miss, -1, normal, none, 3},
        {{0.5f}, miss, -1, normal, none, 2},
        {{0.5f}, miss, -1, normal, none, 1},
        {{0.5f}, miss, -1, yuTime, 4, none, 0, true},
        {{0.5f}, miss, -1, yuTime, 3, none},
        {{0.5f}, miss, -1, yuTime, 2, none},
        {{0.5f}, miss, -1, yuTime, 1, none},
        {{0.5f}, miss, -1, normal, none, none},
        // Once per hit: no second 遊タイム before the next hit.
        {{0.5f}, miss, -1, normal, none, none},
        {{0.5f}, miss, -1, normal, none, none},
        {{0.5f}, miss, -1, normal, none, none},
        {{0.5f}, miss, -1, normal, none, none},
        {{0.5f}, miss, -1, normal, none, none},
        {{0.5f}, miss, -1, normal, none, none},
        {{0.09f, 0.75f}, hit, 1, jitan, 2, 5},
        {{0.5f}, miss, -1, jitan, 1, 4}, // the 時短's spins count towards the 遊タイム
        {{0.5f}, miss, -1, normal, none, 3, 1},
    };
    const StateMachine machine = smallMachine();
    const ShopTerms shop;
    LivePlay play(machine, shop);
    EXPECT_EQ(play.state(), normal);
    EXPECT_EQ(play.spinsToYuTime(), 5);
    double balls = 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        SCOPED_TRACE("spin " + std::to_string(index + 1));
        ScriptedRandom random(step.draws);
        const int from = play.state();
        const LiveSpin spin = play.spin(random);
        EXPECT_EQ(random.draws, static_cast<int>(step.draws.size()));
        EXPECT_EQ(random.reseeds, 1);
        EXPECT_EQ(spin.kind, step.kind);
        EXPECT_EQ(spin.row, step.row);
        EXPECT_EQ(spin.from, from);
        EXPECT_EQ(spin.to, step.state);
        EXPECT_EQ(play.state(), step.state);
        EXPECT_EQ(play.spinsLeft(), step.spinsLeft);
        EXPECT_EQ(play.spinsToYuTime(), step.spinsToYuTime);
        EXPECT_EQ(spin.chainEnded, step.chainEnded);
        EXPECT_EQ(spin.yuTime, step.yuTime);
        const MachineState& state = machine.states[static_cast<std::size_t>(from)];
        const double cost = state.support ? state.ballsPerSpin : shop.ballsPerNormalSpin();
        EXPECT_DOUBLE_EQ(spin.balls, spin.payout - cost);
        balls += spin.balls;
    }
    EXPECT_EQ(play.spins(), static_cast<std::int64_t>(steps.size()));
    EXPECT_EQ(play.hits(), 3);
    EXPECT_DOUBLE_EQ(play.balls(), balls);
    EXPECT_EQ(play.chainLength(), 0);
}

// Sat down at a counter, the play counts on from it; at the count itself it starts in the
// 遊タイム.
TEST(LivePlay, StartsFromTheCounterItSitsDownAt) {
    const StateMachine machine = smallMachine();
    struct Case {
        std::int64_t counter;
        int state;
        std::optional<std::int64_t> spinsToYuTime;
    };
    for (const Case& c :
         {Case{0, normal, 5}, Case{3, normal, 2}, Case{5, yuTime, none}, Case{9, yuTime, none}}) {
        const LivePlay play(machine, ShopTerms{}, c.counter);
        EXPECT_EQ(play.state(), c.state) << c.counter;
        EXPECT_EQ(play.spinsToYuTime(), c.spinsToYuTime) << c.counter;
        EXPECT_EQ(play.spinsLeft(), c.state == yuTime ? std::optional<std::int64_t>(4) : none);
    }
}

// A RUSH of two hits at most, and a kakuhen a 転落 ends.
TEST(LivePlay, CountsTheHitsLeftOfAStateThatEndsAfterHits) {
    StateMachine machine =
        stateMachine({machineState(10, false, {{1.0, 300, 1, 0}}),
                      machineState(2, true, {{1.0, 300, 1, 0}}, StateEnd::afterHits, 2, 0)});
    machine.states[1].events = {{0.1, 0, 0}};
    LivePlay play(machine, ShopTerms{});
    struct Expected {
        float draw;
        int state;
        std::optional<std::int64_t> hitsLeft;
        std::int64_t chainLength;
        bool entered;
    };
    const std::vector<Expected> steps{
        {0.05f, 1, 2, 1, true}, {0.9f, 1, 2, 1, false},
        {0.2f, 1, 1, 2, false}, {0.3f, 0, none, 0, true},  // the last hit ends it
        {0.05f, 1, 2, 1, true}, {0.55f, 0, none, 0, true}, // the 転落
    };
    for (const Expected& step : steps) {
        ScriptedRandom random({step.draw});
        const LiveSpin spin = play.spin(random);
        EXPECT_EQ(play.state(), step.state) << step.draw;
        EXPECT_EQ(play.hitsLeft(), step.hitsLeft) << step.draw;
        EXPECT_EQ(play.spinsLeft(), none);
        EXPECT_EQ(play.chainLength(), step.chainLength) << step.draw;
        EXPECT_EQ(spin.entered, step.entered) << step.draw;
    }
}

// The live play and the kernel draw the same law: at one speed of spins for every state, plays
// of the same spins hit as often and end with as many balls.
TEST(LivePlay, PlaysTheSameLawAsTheKernel) {
    StateMachine machine = smallMachine();
    machine.states[st].events = {{0.05, 0, normal}};
    machine.normalSpinsPerHour = machine.supportSpinsPerHour = 600;
    const ShopTerms shop;
    const StateKernel kernel(machine, shop);
    constexpr int plays = 2000;
    constexpr std::int64_t spins = 600;
    struct Means {
        double hits = 0;
        double hitSquares = 0;
        double balls = 0;
        double ballSquares = 0;
        void add(double h, double b) {
            hits += h / plays;
            hitSquares += h * h / plays;
            balls += b / plays;
            ballSquares += b * b / plays;
        }
    };
    Means live;
    Means kernelled;
    MachineEvents events(kernel.stateCount());
    for (int index = 0; index < plays; ++index) {
        PlayRandom random(21, static_cast<std::uint64_t>(index));
        LivePlay play(machine, shop);
        for (std::int64_t spin = 0; spin < spins; ++spin)
            play.spin(random);
        live.add(static_cast<double>(play.hits()), play.balls());
        PlayRandom other(22, static_cast<std::uint64_t>(index));
        const PlayTotals totals = kernel.play(kernel.ticksPerHour(), other, events).play;
        ASSERT_EQ(totals.spins(), spins);
        kernelled.add(static_cast<double>(totals.hits()), totals.balls);
    }
    const auto expectSame = [](const char* what, double a, double aSquares, double b,
                               double bSquares) {
        const double error = std::sqrt((aSquares - a * a + bSquares - b * b) / plays);
        EXPECT_LE(std::fabs(a - b), 4 * error) << what << ": " << a << " and " << b;
    };
    expectSame("hits", live.hits, live.hitSquares, kernelled.hits, kernelled.hitSquares);
    expectSame("balls", live.balls, live.ballSquares, kernelled.balls, kernelled.ballSquares);
}

} // namespace
} // namespace quilbo
