#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/exact/exactmodel.h"
#include "analysis/model/machine.h"
#include "analysis/model/statemachineof.h"
#include "analysis/simulate/chaintally.h"
#include "fakes/tablemachines.h"

namespace quilbo {
namespace {

using testing::jitan;
using testing::kakuhen;
using testing::normal;
using testing::st;
using testing::tableMachine;

// A machine of modes and hit tables as the states it is, with their exact figures.
struct AsStates {
    StateMachine machine;
    ExactFigures exact;
};

AsStates asStates(const TableMachine& table) {
    AsStates states{stateMachineOf(table), {}};
    states.exact = exactFigures(states.machine, shopTermsOf(table));
    return states;
}

// The chance that a stay of `spins` spins at `odds` ends in a hit: that of the 遊タイム's
// 時短 or of a stay a hit begins.
std::optional<double> stayHitChance(const AsStates& machine, double odds, std::int64_t spins,
                                    bool yuTime = false) {
    const std::vector<MachineState>& states = machine.machine.states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool isYuTime =
            machine.machine.yuTime && static_cast<int>(i) == machine.machine.yuTime->state;
        if (states[i].end == StateEnd::afterSpins && states[i].endsAfter == spins &&
            states[i].odds == odds && isYuTime == yuTime)
            return machine.exact.states[i].stayHitChance;
    }
    return std::nullopt;
}

// Of the spins, those of normal play and those with the support, per first hit.
double normalSpinsPerFirstHit(const ExactFigures& exact) {
    return exact.spinsPerFirstHit * exact.states.front().spinShare;
}

double supportSpinsPerFirstHit(const ExactFigures& exact) {
    return exact.spinsPerFirstHit * (1 - exact.states.front().spinShare);
}

TEST(TableMachineExact, StContinuesAndJitanPullsBackAsTheClosedFormsSay) {
    const AsStates machine = asStates(tableMachine("closed forms", 399.9, 99.6,
                                                   {{0.5, 1500, st, 157}, {0.5, 450, jitan, 100}},
                                                   {{1.0, 1500, st, 157}}));
    ASSERT_TRUE(machine.exact.exists);
    const std::optional<double> stStay = stayHitChance(machine, 99.6, 157);
    const std::optional<double> jitanStay = stayHitChance(machine, 399.9, 100);
    ASSERT_TRUE(stStay && jitanStay);
    EXPECT_NEAR(*stStay, 0.795, 0.0005);
    EXPECT_NEAR(*jitanStay, 0.221, 0.0005);
    EXPECT_NEAR(*stStay, 1 - std::pow(1 - 1 / 99.6, 157), 1e-12);
}

TEST(TableMachineExact, SmallCasesByHand) {
    // Every hit leads back to normal: a cycle is one hit after 1/p spins, every chain one hit.
    const ExactFigures plain =
        asStates(tableMachine("plain", 50, 10, {{1.0, 1000, normal, 0}}, {{1.0, 1000, normal, 0}}))
            .exact;
    ASSERT_TRUE(plain.exists);
    EXPECT_NEAR(plain.spinsPerFirstHit, 50, 1e-9);
    EXPECT_NEAR(plain.hitsPerFirstHit, 1, 1e-12);
    EXPECT_NEAR(plain.chain.share[0], 1, 1e-12);
    EXPECT_NEAR(plain.chain.meanLength, 1, 1e-12);
    EXPECT_NEAR(plain.ballsPerSpin, 1000.0 / 50 - 250.0 / 18, 1e-9);
    // On own balls a spin breaks even when 1000 yen of balls (250) buys 250 / 20 spins.
    EXPECT_NEAR(*plain.breakEven.ownBalls, 12.5, 1e-9);
    // In cash each spin costs 1000 / x yen against 20 balls at 3.57 yen.
    EXPECT_NEAR(*plain.breakEven.cash, 1000 / (20 * 3.57), 1e-9);

    // A kakuhen that always hits again once (1/2 to kakuhen, 1/2 back): chains of 1 + 1 + G.
    const ExactFigures loop =
        asStates(tableMachine("loop", 100, 5, {{1.0, 100, kakuhen, 0}},
                              {{0.5, 100, kakuhen, 0}, {0.5, 100, normal, 0}}))
            .exact;
    ASSERT_TRUE(loop.exists);
    EXPECT_NEAR(loop.chain.meanLength, 3, 1e-12);
    EXPECT_NEAR(loop.chain.share[1], 0.5, 1e-12);
    EXPECT_NEAR(loop.chain.share[2], 0.25, 1e-12);
    EXPECT_NEAR(supportSpinsPerFirstHit(loop), 2 * 5, 1e-9);
    EXPECT_NEAR(loop.chain.netBalls, 300 + 0.3 * 10, 1e-9);

    // 遊タイム after one miss at 1/2, one spin of jitan: it follows half the hits, and then hits
    // half the time. From a hit in normal, a miss (1/2) gives the 遊タイム; its hit (1/4) starts
    // the count again, its miss (1/4) leaves normal spins to the next hit: 2 of them on average.
    // So a cycle holds x = 1 + x/4 + 1/2 normal spins, y = 1/2 + y/4 jitan spins, and 1 + z
    // hits with z = 1/4 + z/4, each a first hit.
    const AsStates yuTime = asStates(
        tableMachine("yu", 2, 5, {{1.0, 10, normal, 0}}, {{1.0, 10, normal, 0}}, YuTime{1, 1}));
    ASSERT_TRUE(yuTime.exact.exists);
    EXPECT_NEAR(*yuTime.exact.yuTimeReached, 0.5, 1e-12);
    const std::optional<double> yuTimeStay = stayHitChance(yuTime, 2, 1, true);
    ASSERT_TRUE(yuTimeStay);
    EXPECT_NEAR(*yuTimeStay, 0.5, 1e-12);
    EXPECT_NEAR(yuTime.exact.hitsPerFirstHit, 1, 1e-12);
    EXPECT_NEAR(normalSpinsPerFirstHit(yuTime.exact), 2 / (4.0 / 3), 1e-12);
    EXPECT_NEAR(supportSpinsPerFirstHit(yuTime.exact), 2.0 / 3 / (4.0 / 3), 1e-12);
}

// Machines whose every hit starts a count of T spins at normal odds: the 遊タイム follows a hit
// with the chance (1 - p)^T, once. All their spins are at normal odds: 1/p of them to a hit.
TEST(TableMachineExact, The遊タイムFollowsAHitOnceAsTheClosedFormsSay) {
    const double p = 1 / 40.0;
    const struct {
        const char* name;
        std::vector<HitRow> normalTable;
        YuTime yuTime;
    } cases[] = {
        {"every hit back to normal", {{1.0, 300, normal, 0}}, YuTime{60, 25}},
        // 40 normal spins are left after a 時短 of 20 whose spins count.
        {"a jitan that counts", {{0.5, 300, jitan, 20}, {0.5, 300, normal, 0}}, YuTime{60, 25}},
        // The count reaches 10 within the 時短 of 20: the 遊タイム takes the 時短's place.
        {"a jitan the count outlasts", {{1.0, 300, jitan, 20}}, YuTime{10, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AsStates machine = asStates(
            tableMachine(c.name, 1 / p, 10, c.normalTable, {{1.0, 300, normal, 0}}, c.yuTime));
        const ExactFigures& exact = machine.exact;
        ASSERT_TRUE(exact.exists);
        const double after = static_cast<double>(c.yuTime.after);
        EXPECT_NEAR(*exact.yuTimeReached, std::pow(1 - p, after), 1e-12);
        EXPECT_NEAR(exact.spinsPerFirstHit / exact.hitsPerFirstHit, 1 / p, 1e-9);
        const std::optional<double> stay = stayHitChance(machine, 1 / p, c.yuTime.spins, true);
        ASSERT_TRUE(stay);
        EXPECT_NEAR(*stay, 1 - std::pow(1 - p, static_cast<double>(c.yuTime.spins)), 1e-12);
    }
    // Where only spins without the support count, the 時短 of 20 puts off the 遊タイム: after a
    // hit in normal it comes with the chance (1 - p)^30, after one with the support (1 - p)^10.
    const ExactFigures withoutSupport =
        asStates(tableMachine("only without the support", 1 / p, 10, {{1.0, 300, jitan, 20}},
                              {{1.0, 300, normal, 0}}, YuTime{10, 25, false}))
            .exact;
    ASSERT_TRUE(withoutSupport.exists);
    const double pullBack = 1 - std::pow(1 - p, 20);
    const double fromNormal = std::pow(1 - p, 30);
    const double fromSupport = std::pow(1 - p, 10);
    const double yuTimeHits = 1 - std::pow(1 - p, 25);
    // The next hit is one with the support when the 時短 or the 遊タイム hits.
    const double supportAfterNormal = pullBack + (1 - pullBack) * fromSupport * yuTimeHits;
    const double supportAfterSupport = fromSupport * yuTimeHits;
    const double normalShare =
        (1 - supportAfterSupport) / (1 - supportAfterSupport + supportAfterNormal);
    EXPECT_NEAR(*withoutSupport.yuTimeReached,
                normalShare * fromNormal + (1 - normalShare) * fromSupport, 1e-12);
}

// The options' machine with a 遊タイム after 1 spin of a 時短 of 100, as a spin-by-spin chain
// of its own states solved apart from this program gives it.
TEST(TableMachineExact, The遊タイムOfTheOptionsMachineIsGivenOncePerHit) {
    TableMachine machine = tableMachineFor(SettingsRecord{});
    machine.yuTime = YuTime{1, 100};
    const ExactFigures exact = asStates(machine).exact;
    ASSERT_TRUE(exact.exists);
    EXPECT_NEAR(*exact.breakEven.cash, 26.7158, 1e-4);
    EXPECT_NEAR(exact.yenPerHour, -1382.215, 1e-3);
}

// The options' machine as states has the figures the two-mode model gives it.
TEST(TableMachineExact, TheOptionsMachineAgreesWithTheTwoModeModel) {
    SettingsRecord settings;
    settings.kakuhenBallsPerSpin = -2;
    for (const float normalOdds : {315.5f, 100.0f, 7.2f}) {
        SCOPED_TRACE(normalOdds);
        settings.normalOdds = normalOdds;
        const Machine machine = machineFor(settings);
        const ExactModel twoModes = exactModel(machine, 2800);
        const ExactFigures states = asStates(tableMachineFor(settings)).exact;
        ASSERT_TRUE(states.exists);
        // A cycle from one first hit to the next, as the two-mode model counts it.
        EXPECT_NEAR(states.hitsPerFirstHit, twoModes.cycle.hits, 1e-9);
        EXPECT_NEAR(normalSpinsPerFirstHit(states), twoModes.cycle.normalSpins, 1e-6);
        EXPECT_NEAR(supportSpinsPerFirstHit(states), twoModes.cycle.kakuhenSpins, 1e-6);
        EXPECT_NEAR(states.ballsPerSpin * states.spinsPerFirstHit, twoModes.cycle.netBalls, 1e-6);
        EXPECT_NEAR(states.ballsPerSpin, twoModes.longRunBallsPerSpin, 1e-9);
        EXPECT_NEAR(*states.breakEven.ownBalls, *twoModes.ballBreakEven, 1e-9);
        // The table machine takes the sell price as the decimal given (2.3), the two-mode model
        // as the options' single holds it: they differ by less than a single's precision.
        EXPECT_NEAR(*states.breakEven.cash, *twoModes.cashBreakEven,
                    *twoModes.cashBreakEven * 0x1.0p-23);
        // Its chains of two hits and more are the two-mode model's chains; a normal first hit
        // is a chain of one here.
        const double longChains = 1.0 - states.chain.share[0];
        EXPECT_NEAR(longChains, machine.normalDraw.kakuhenShareOfHits(), 1e-12);
        for (std::size_t length = 2;
             length < longestListedChain && length <= states.chain.share.size(); ++length)
            EXPECT_NEAR(states.chain.share[length - 1] / longChains,
                        twoModes.chain.lengthProbability(static_cast<int>(length)), 1e-12)
                << "length " << length;
        EXPECT_NEAR((states.chain.meanLength - states.chain.share[0]) / longChains,
                    twoModes.chain.meanLength, 1e-9);
    }
}

// A first hit leads to an ST of n1 spins, every hit in it to one of n1 (80%) or n2 (20%): with
// m = (1 - p)^n, a chain has 1 + (1 - m1) / (0.8 m1 + 0.2 m2) hits on average, to the last
// digit however near 1 the continuations come.
TEST(TableMachineExact, AChainThatAlmostNeverEndsKeepsItsMeanLength) {
    const struct {
        double odds;
        std::int64_t first;
        std::int64_t second;
    } cases[] = {{74.5, 100, 100}, {24.5, 100, 300}, {24.5, 1000, 8701}, {9.9, 4000, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "1/" << c.odds << ", " << c.first << " and " << c.second << " spins");
        const double p = 1 / c.odds;
        const double m1 = std::exp(static_cast<double>(c.first) * std::log1p(-p));
        const double m2 = std::exp(static_cast<double>(c.second) * std::log1p(-p));
        const ExactFigures exact =
            asStates(tableMachine("long", 199.8, c.odds, {{1.0, 450, st, c.first}},
                                  {{0.8, 1400, st, c.first}, {0.2, 450, st, c.second}}))
                .exact;
        ASSERT_TRUE(exact.exists);
        const double mean =
            1 + -std::expm1(static_cast<double>(c.first) * std::log1p(-p)) / (0.8 * m1 + 0.2 * m2);
        EXPECT_NEAR(exact.chain.meanLength, mean, 1e-12 * mean);
        EXPECT_NEAR(exact.hitsPerFirstHit, mean, 1e-12 * mean);
    }
}

// With m = (1 - p)^(T - c), a start counter of c is worth N + m (Y - N): N from a run without a
// 遊タイム to come, Y from entering the 遊タイム. Here N and Y come by hand: a machine whose every
// hit ends the chain, and one whose hits lead to a kakuhen kept at 50 %,
// worth less than nothing without its 遊タイム: from 148 spins -1.5 yen, from 149 +4.4.
TEST(TableMachineExact, TheValueByStartSpinFollowsTheClosedForms) {
    // Odds 2, 16 balls a spin on own balls at 4 yen, 30.5 balls a hit, a 遊タイム of one spin
    // after 10: in balls N = 30.5 - 2 * 16 and Y = (30.5 + N) / 2, so c is worth
    // 4 (-1.5 + 16 / 2^(10 - c)) yen: -2 at 6, 2 at 7.
    TableMachine byHand = tableMachine("by hand", 2, 10, {{1.0, 30.5, normal, 0}},
                                       {{1.0, 30.5, normal, 0}}, YuTime{10, 1});
    byHand.normalBallsPerSpin = 16;
    byHand.supportBallsPerSpin = 0;
    byHand.shop = {4, 4, 1};

    const TableMachine loop =
        tableMachine("loop", 99.9, 9.9, {{1.0, 300, kakuhen, 0}},
                     {{0.5, 500, kakuhen, 0}, {0.5, 500, normal, 0}}, YuTime{300, 100});
    const double sell = loop.shop.sellPrice;
    const double p = 1 / loop.normalOdds;
    const double normalSpinYen = loop.normalBallsPerSpin * (0.5 * 1000 / 250 + 0.5 * sell);
    const double kakuhen = sell * (500 - loop.supportBallsPerSpin * loop.supportOdds) / 0.5;
    const double loopN = sell * 300 + kakuhen - normalSpinYen / p;
    const double yuTimeMiss = std::pow(1 - p, 100);
    const double loopY = (1 - yuTimeMiss) * (sell * 500 + 0.5 * kakuhen) -
                         sell * loop.supportBallsPerSpin * (1 - yuTimeMiss) / p +
                         yuTimeMiss * loopN;

    const struct {
        TableMachine machine;
        double p;
        double withoutYuTime;
        double atYuTime;
        std::optional<std::int64_t> breakEven;
    } cases[] = {
        {byHand, 0.5, 4 * -1.5, 4 * 14.5, 7},
        {loop, p, loopN, loopY, 149},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine.name);
        const ExactFigures exact = asStates(c.machine).exact;
        ASSERT_TRUE(exact.exists);
        const StartCounterValues& values = exact.byStartSpin;
        const std::int64_t after = c.machine.yuTime->after;
        const double scale = std::fabs(c.atYuTime) + std::fabs(c.withoutYuTime);
        for (std::int64_t start = 0; start <= after; ++start) {
            const double m = std::pow(1 - c.p, static_cast<double>(after - start));
            EXPECT_NEAR(values.yenFrom(start), c.withoutYuTime + m * (c.atYuTime - c.withoutYuTime),
                        1e-12 * scale)
                << "from " << start;
        }
        // Sitting down at the count, the 遊タイム comes before any spin is paid for.
        EXPECT_NEAR(values.yenFrom(after), c.atYuTime, 1e-12 * scale);
        EXPECT_EQ(values.breakEven, c.breakEven);
        ASSERT_FALSE(values.tableCounters.empty());
        EXPECT_EQ(values.tableCounters.front(), 0);
        EXPECT_EQ(values.tableCounters.back(), after);
    }
    const StartCounterValues byHandValues = asStates(byHand).exact.byStartSpin;
    EXPECT_NEAR(byHandValues.yenFrom(6), -2, 1e-12);
    EXPECT_NEAR(byHandValues.yenFrom(7), 2, 1e-12);
}

// Without 遊タイム a counter is worth what the first chain is, less the spins to its first hit;
// with it the value moves one way from 0 to the count, and the break-even is where it first
// reaches 0.
TEST(TableMachineExact, TheValueByStartSpinIsTheFirstChainsAndMovesOneWay) {
    for (const TableMachine& machine : testing::machinesOfEveryType()) {
        SCOPED_TRACE(machine.name);
        const ExactFigures exact = asStates(machine).exact;
        ASSERT_TRUE(exact.exists);
        const StartCounterValues& values = exact.byStartSpin;
        ASSERT_FALSE(values.tableCounters.empty());
        if (!machine.yuTime) {
            const double chain =
                machine.shop.sellPrice * exact.chain.netBalls -
                machine.normalBallsPerSpin *
                    machine.yenPerNormalBall(machine.shop.sellPrice, machine.shop.ownBallShare) /
                    machine.normalHitChance();
            ASSERT_EQ(values.tableCounters.size(), 11U);
            for (std::size_t i = 0; i < values.tableCounters.size(); ++i) {
                EXPECT_EQ(values.tableCounters[i], static_cast<std::int64_t>(50 * i));
                EXPECT_NEAR(values.yenFrom(values.tableCounters[i]), chain,
                            1e-9 * std::fabs(chain));
            }
            EXPECT_EQ(values.breakEven, chain >= 0 ? std::optional<std::int64_t>(0) : std::nullopt);
            continue;
        }
        const std::int64_t after = machine.yuTime->after;
        const double rise = values.yenFrom(after) - values.yenFrom(0);
        std::optional<std::int64_t> firstWorthPlaying;
        for (std::int64_t start = 0; start <= after; ++start) {
            if (start < after) {
                EXPECT_GE((values.yenFrom(start + 1) - values.yenFrom(start)) * rise, 0)
                    << "from " << start;
            }
            if (!firstWorthPlaying && values.yenFrom(start) >= 0)
                firstWorthPlaying = start;
        }
        EXPECT_EQ(values.breakEven, firstWorthPlaying);
    }
}

TEST(TableMachineExact, TheStartCountersRunByTenToTheCountWithAWiderStepOnALongOne) {
    const struct {
        std::int64_t after;
        std::int64_t step;
        std::size_t rows;
    } cases[] = {{1, 10, 2},      {250, 10, 26},  {255, 10, 27},     {2000, 10, 201},
                 {2001, 20, 102}, {4500, 50, 91}, {100000, 500, 201}};
    for (const auto& c : cases) {
        TableMachine machine = testing::machinesOfEveryType()[1];
        machine.yuTime->after = c.after;
        const std::vector<std::int64_t> starts = asStates(machine).exact.byStartSpin.tableCounters;
        ASSERT_EQ(starts.size(), c.rows) << c.after;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            EXPECT_EQ(starts[i], c.step * static_cast<std::int64_t>(i)) << c.after;
        EXPECT_EQ(starts.back(), c.after);
    }
}

TEST(TableMachineExact, AKakuhenThatIsNeverLeftHasNoFigures) {
    EXPECT_FALSE(
        asStates(tableMachine("stuck", 100, 10, {{1.0, 100, kakuhen, 0}}, {{1.0, 100, kakuhen, 0}}))
            .exact.exists);
}

} // namespace
} // namespace quilbo
