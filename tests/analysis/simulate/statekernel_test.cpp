#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/simulate/statekernel.h"
#include "machines.h"

namespace quilbo {
namespace {

using testing::machineState;
using testing::stateMachine;

// The mean of a sample and its standard error.
struct Sample {
    double count = 0;
    double sum = 0;
    double squares = 0;

    void add(double value) {
        ++count;
        sum += value;
        squares += value * value;
    }
    double mean() const { return sum / count; }
    double error() const {
        return std::sqrt(std::max(0.0, squares / count - mean() * mean()) / (count - 1));
    }
};

void expectWithinFourErrors(const std::string& what, double simulated, double error, double exact) {
    EXPECT_LE(std::fabs(simulated - exact), 4 * error)
        << what << ": simulated " << simulated << " ± " << error << ", exact " << exact;
}

void expectShare(const std::string& what, std::int64_t count, std::int64_t of, double exact) {
    ASSERT_GT(of, 0) << what;
    const double share = static_cast<double>(count) / static_cast<double>(of);
    expectWithinFourErrors(what, share, std::sqrt(exact * (1 - exact) / static_cast<double>(of)),
                           exact);
}

struct Runs {
    MachineEvents events;
    PlayTotals played; // summed over the plays
    PlayTotals cycled;
};

void addTo(PlayTotals& sum, const PlayTotals& totals) {
    for (std::size_t mode = 0; mode < 4; ++mode) {
        sum.spinsByMode[mode] += totals.spinsByMode[mode];
        sum.hitsByMode[mode] += totals.hitsByMode[mode];
    }
    sum.firstHits += totals.firstHits;
    sum.yuTimeStays += totals.yuTimeStays;
    sum.balls += totals.balls;
    sum.ticks += totals.ticks;
}

Runs playMany(const StateKernel& kernel, int plays, double hours, std::uint64_t seed) {
    Runs runs{MachineEvents(kernel.stateCount()), {}, {}};
    const auto ticks =
        static_cast<std::int64_t>(hours * static_cast<double>(kernel.ticksPerHour()));
    for (int play = 0; play < plays; ++play) {
        PlayRandom random(seed, static_cast<std::uint64_t>(play));
        const StatePlayOutcome outcome = kernel.play(ticks, random, runs.events);
        addTo(runs.played, outcome.play);
        addTo(runs.cycled, outcome.wholeCycles);
    }
    return runs;
}

bool operator==(const PlayTotals& a, const PlayTotals& b) {
    return a.spinsByMode == b.spinsByMode && a.hitsByMode == b.hitsByMode &&
           a.firstHits == b.firstHits && a.yuTimeStays == b.yuTimeStays && a.balls == b.balls &&
           a.ticks == b.ticks;
}

// Normal play at 1/20, each hit into an ST of `spins` spins at 1/`odds` renewed by its hits,
// after it normal play again.
StateMachine stMachine(double odds, std::int64_t spins) {
    return stateMachine({machineState(20, false, {{1.0, 450, 1, 0}}),
                         machineState(odds, true, {{0.6, 1400, 1, 0}, {0.4, 450, 1, 0}},
                                      StateEnd::afterSpins, spins, 0)});
}

TEST(StateKernel, APlayIsFixedByItsSeed) {
    StateMachine machine = stMachine(8, 12);
    machine.states[0].events = {{0.05, 10, 0}};
    machine.states[1].events = {{0.02, 0, 0}};
    machine.yuTime = YuTimeRule{60, 1, true};
    const StateKernel kernel(machine, ShopTerms{});
    const std::int64_t ticks = 2 * kernel.ticksPerHour();
    int differing = 0;
    for (std::uint64_t play = 0; play < 20; ++play) {
        MachineEvents eventsA(kernel.stateCount());
        MachineEvents eventsB(kernel.stateCount());
        PlayRandom a(5, play);
        PlayRandom b(5, play);
        const StatePlayOutcome first = kernel.play(ticks, a, eventsA);
        const StatePlayOutcome again = kernel.play(ticks, b, eventsB);
        EXPECT_TRUE(first.play == again.play);
        EXPECT_TRUE(first.wholeCycles == again.wholeCycles);
        EXPECT_EQ(first.cycles, again.cycles);
        EXPECT_EQ(eventsA.entries, eventsB.entries);
        EXPECT_EQ(eventsA.chains, eventsB.chains);
        PlayRandom other(6, play);
        differing += kernel.play(ticks, other, eventsB).play == first.play ? 0 : 1;
    }
    EXPECT_GT(differing, 15);
}

// An ST of N spins at 1/x goes on with the chance 1 - (1 - 1/x)^N.
TEST(StateKernel, AnStGoesOnAsOftenAsItsSpinsHitOnce) {
    struct Case {
        double odds;
        std::int64_t spins;
    };
    for (const Case& c : {Case{10, 10}, Case{40, 1}, Case{4, 30}, Case{74.5, 100}}) {
        const StateKernel kernel(stMachine(c.odds, c.spins), ShopTerms{});
        const Runs runs = playMany(kernel, 1500, 8, 3);
        expectShare("ST of " + std::to_string(c.spins) + " at 1/" + std::to_string(c.odds),
                    runs.events.hits[1], runs.events.entries[1],
                    1 - std::pow(1 - 1 / c.odds, static_cast<double>(c.spins)));
    }
}

// A hit at 1/p; after T spins without one, a state at 1/q until it hits: the first hit comes
// after (1 - (1 - p)^T) / p + (1 - p)^T / q spins on average, and the 遊タイム is reached with
// the chance (1 - p)^T.
TEST(StateKernel, TheYuTimeShortensTheWaitForTheFirstHit) {
    const double p = 1.0 / 50;
    const double q = 1.0 / 5;
    for (const std::int64_t after : {1, 40, 150}) {
        StateMachine machine = stateMachine({machineState(50, false, {{1.0, 100, 0, 0}}),
                                             machineState(5, true, {{1.0, 100, 0, 0}})});
        machine.yuTime = YuTimeRule{after, 1, true};
        ShopTerms shop;
        shop.playEnd = PlayEnd::afterFirstChain;
        const StateKernel kernel(machine, shop);
        Sample spins;
        std::int64_t reached = 0;
        MachineEvents events(kernel.stateCount());
        constexpr int plays = 20'000;
        for (int play = 0; play < plays; ++play) {
            PlayRandom random(9, static_cast<std::uint64_t>(play));
            const StatePlayOutcome outcome =
                kernel.play(1000 * kernel.ticksPerHour(), random, events);
            ASSERT_EQ(outcome.play.hits(), 1);
            spins.add(static_cast<double>(outcome.play.spins()));
            reached += outcome.play.yuTimeStays;
        }
        const double miss = std::pow(1 - p, static_cast<double>(after));
        const std::string what = "遊タイム after " + std::to_string(after);
        expectWithinFourErrors(what + ": spins to the first hit", spins.mean(), spins.error(),
                               (1 - miss) / p + miss / q);
        expectShare(what + ": reached", reached, plays, miss);
    }
}

// A hit leads to a 時短 of 20 spins at normal odds; the 遊タイム, a 時短 of 10, comes once per
// hit after 30 spins at normal odds, those of the 時短 counted or not.
TEST(StateKernel, TheYuTimeComesOncePerHit) {
    const double p = 1.0 / 25;
    for (const bool countsSupportSpins : {true, false}) {
        StateMachine machine =
            stateMachine({machineState(25, false, {{1.0, 300, 1, 0}}),
                          machineState(25, true, {{1.0, 300, 1, 0}}, StateEnd::afterSpins, 20, 0),
                          machineState(25, true, {{1.0, 300, 1, 0}}, StateEnd::afterSpins, 10, 0)});
        machine.yuTime = YuTimeRule{30, 2, countsSupportSpins};
        const StateKernel kernel(machine, ShopTerms{});
        const Runs runs = playMany(kernel, 1000, 8, 4);
        expectShare(countsSupportSpins ? "counting the 時短" : "without the 時短",
                    runs.cycled.yuTimeStays, runs.cycled.hits(),
                    std::pow(1 - p, countsSupportSpins ? 30.0 : 50.0));
    }
}

// A 小当たり of b balls at c a spin adds b c balls a spin to what the spins cost.
TEST(StateKernel, SmallHitsPayTheirBallsOnTheSpinsTheyComeOn) {
    const double chance = 0.1;
    const double balls = 10;
    StateMachine machine = stateMachine({machineState(100, false, {{1.0, 0, 0, 0}})});
    machine.states[0].events = {{chance, balls, 0}};
    const ShopTerms shop;
    const StateKernel kernel(machine, shop);
    Sample perSpin;
    MachineEvents events(kernel.stateCount());
    for (int play = 0; play < 2000; ++play) {
        PlayRandom random(2, static_cast<std::uint64_t>(play));
        const PlayTotals totals = kernel.play(kernel.ticksPerHour(), random, events).play;
        const auto spins = static_cast<double>(totals.spins());
        perSpin.add(totals.balls / spins + shop.ballsPerNormalSpin());
    }
    expectWithinFourErrors("small hits' balls a spin", perSpin.mean(), perSpin.error(),
                           chance * balls);
}

// A loss limit out of reach leaves the plays as they are, though it has the kernel draw each
// 小当たり apart rather than a stay's at once.
TEST(StateKernel, SmallHitsComeAlikeOneByOneAndAStayAtOnce) {
    StateMachine machine = stMachine(20, 160);
    machine.states[1].events = {{0.25, 6, 1}, {0.05, 40, 1}, {0.01, 0, 0}};
    machine.states[1].ballsPerSpin = 0.3;
    ShopTerms shop;
    const StateKernel atOnce(machine, shop);
    shop.playEnd = PlayEnd::atLossLimit;
    shop.lossLimitYen = 1e12;
    const StateKernel oneByOne(machine, shop);
    Sample a;
    Sample b;
    MachineEvents events(atOnce.stateCount());
    for (int play = 0; play < 4000; ++play) {
        PlayRandom first(12, static_cast<std::uint64_t>(play));
        a.add(atOnce.play(2 * atOnce.ticksPerHour(), first, events).play.balls);
        PlayRandom second(13, static_cast<std::uint64_t>(play));
        b.add(oneByOne.play(2 * oneByOne.ticksPerHour(), second, events).play.balls);
    }
    EXPECT_LE(std::fabs(a.mean() - b.mean()), 4 * std::hypot(a.error(), b.error()))
        << a.mean() << " and " << b.mean();
}

// A kakuhen at 1/10 that falls at 1/50 a spin: a chain is 1 + p / c hits long on average.
TEST(StateKernel, AFallEndsTheKakuhen) {
    const double p = 1.0 / 10;
    const double c = 1.0 / 50;
    StateMachine machine = stateMachine(
        {machineState(30, false, {{1.0, 300, 1, 0}}), machineState(10, true, {{1.0, 300, 1, 0}})});
    machine.states[1].events = {{c, 0, 0}};
    const StateKernel kernel(machine, ShopTerms{});
    const Runs runs = playMany(kernel, 1000, 8, 8);
    const ChainTally& chains = runs.events.chains;
    ASSERT_GT(chains.closed, 1000);
    const auto n = static_cast<double>(chains.closed);
    const double mean = static_cast<double>(chains.lengthSum) / n;
    const double variance = static_cast<double>(chains.lengthSquares) / n - mean * mean;
    expectWithinFourErrors("mean chain", mean, std::sqrt(variance / n), 1 + p / c);
    EXPECT_EQ(chains.unending, 0);
}

// A RUSH of three hits at most: every chain is the first hit and three more.
TEST(StateKernel, AStateThatEndsAfterHitsEndsWithItsLastHit) {
    const StateMachine machine =
        stateMachine({machineState(30, false, {{1.0, 300, 1, 0}}),
                      machineState(2, true, {{1.0, 300, 1, 0}}, StateEnd::afterHits, 3, 0)});
    const StateKernel kernel(machine, ShopTerms{});
    const Runs runs = playMany(kernel, 200, 8, 1);
    const ChainTally& chains = runs.events.chains;
    ASSERT_GT(chains.closed, 0);
    EXPECT_EQ(chains.byLength[4], chains.closed);
    EXPECT_EQ(runs.events.hits[1], 3 * runs.events.entries[1]);
}

// The rounds of a hit take their seconds out of the play's hours, and a play ends within a
// spin of its hours or within the last hit's rounds.
TEST(StateKernel, HitsTakeTheirSecondsOutOfThePlaysHours) {
    for (const double seconds : {0.0, 30.0, 12.345}) {
        StateMachine machine = stMachine(10, 20);
        for (MachineState& state : machine.states)
            for (StateHit& hit : state.hits)
                hit.seconds = seconds;
        const StateKernel kernel(machine, ShopTerms{});
        const std::int64_t perHour = kernel.ticksPerHour();
        const std::int64_t hitTicks = std::llround(seconds * static_cast<double>(perHour) / 3600);
        const std::int64_t normalTicks = perHour / 230;
        const std::int64_t supportTicks = perHour / 600;
        MachineEvents events(kernel.stateCount());
        for (std::uint64_t play = 0; play < 50; ++play) {
            PlayRandom random(1, play);
            const PlayTotals totals = kernel.play(3 * perHour, random, events).play;
            const std::int64_t supportSpins = totals.spins() - totals.normalSpins();
            EXPECT_EQ(totals.ticks, totals.normalSpins() * normalTicks +
                                        supportSpins * supportTicks + totals.hits() * hitTicks);
            EXPECT_LE(totals.ticks, 3 * perHour + hitTicks);
            EXPECT_GT(totals.ticks, 3 * perHour - std::max(normalTicks, hitTicks));
        }
    }
}

// States of speeds that share no fine clock, and hits timed to the millisecond, still play
// their hours to within a spin.
TEST(StateKernel, SpeedsWithoutACommonClockPlayTheirHours) {
    StateMachine machine =
        stateMachine({machineState(1e15, false, {{1.0, 0, 1, 0}}),
                      machineState(10, true, {{1.0, 300, 2, 1.25}}, StateEnd::afterSpins, 5, 0),
                      machineState(10, true, {{1.0, 300, 1, 0}}, StateEnd::afterSpins, 5, 0)});
    machine.states[0].spinsPerHour = 9973;
    machine.states[1].spinsPerHour = 9967;
    machine.states[2].spinsPerHour = 9949;
    const StateKernel kernel(machine, ShopTerms{});
    MachineEvents events(kernel.stateCount());
    PlayRandom random(1, 0);
    for (const std::int64_t hours : {1, 7}) {
        const PlayTotals totals = kernel.play(hours * kernel.ticksPerHour(), random, events).play;
        EXPECT_LE(std::abs(totals.normalSpins() - hours * 9973), 1) << hours << " hours";
    }
}

// Machines that never hit: the play ends at the spin that takes the loss to its limit, or at
// its hours if they come first.
TEST(StateKernel, APlayEndsAtItsLossLimit) {
    struct Case {
        double limit;
        double hours;
        std::int64_t spins;
    };
    const StateMachine machine = stateMachine({machineState(1e15, false, {{1.0, 0, 0, 0}})});
    for (const Case& c : {Case{10'010, 8, 181}, Case{10'010, 0.5, 115}, Case{55, 8, 1}}) {
        ShopTerms shop;
        shop.playEnd = PlayEnd::atLossLimit;
        shop.lossLimitYen = c.limit;
        const StateKernel kernel(machine, shop);
        MachineEvents events(kernel.stateCount());
        PlayRandom random(1, 0);
        const auto ticks = static_cast<std::int64_t>(c.hours * kernel.ticksPerHour());
        const PlayTotals totals = kernel.play(ticks, random, events).play;
        EXPECT_EQ(totals.normalSpins(), c.spins) << c.limit << " yen in " << c.hours << " hours";
    }
}

// A chain that never ends, in a kakuhen of rare hits, is played on after the play only so far.
TEST(StateKernel, PlaysOnAfterItsHoursOnlySoFar) {
    constexpr double odds = 100'000;
    const StateMachine machine = stateMachine(
        {machineState(5, false, {{1.0, 300, 1, 0}}), machineState(odds, true, {{1.0, 300, 1, 0}})});
    const StateKernel kernel(machine, ShopTerms{});
    MachineEvents events(kernel.stateCount());
    PlayRandom random(1, 0);
    const StatePlayOutcome outcome = kernel.play(kernel.ticksPerHour(), random, events);
    EXPECT_EQ(events.chains.unending, 1);
    EXPECT_EQ(outcome.cycles, 0);
    // About one hit in the kakuhen for each `odds` spins played on.
    EXPECT_LE(static_cast<double>(events.hits[1]),
              1.2 * static_cast<double>(StateKernel::overrunSpins) / odds);
    EXPECT_GE(static_cast<double>(events.hits[1]),
              0.8 * static_cast<double>(StateKernel::overrunSpins) / odds);
}

} // namespace
} // namespace quilbo
