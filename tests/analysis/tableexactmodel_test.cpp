#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/exact/exactmodel.h"
#include "analysis/model/machine.h"
#include "analysis/tableexactmodel.h"
#include "tablemachines.h"

namespace quilbo {
namespace {

using testing::jitan;
using testing::kakuhen;
using testing::normal;
using testing::st;
using testing::tableMachine;

const FixedStayChance* stayOf(const TableExactModel& model, MachineMode mode, std::int64_t spins,
                              bool yuTime = false) {
    for (const FixedStayChance& stay : model.fixedStays)
        if (stay.mode == mode && stay.spins == spins && stay.yuTime == yuTime)
            return &stay;
    return nullptr;
}

TEST(TableExactModel, StContinuesAndJitanPullsBackAsTheClosedFormsSay) {
    const TableExactModel model = tableExactModel(
        tableMachine("closed forms", 399.9, 99.6, {{0.5, 1500, st, 157}, {0.5, 450, jitan, 100}},
                     {{1.0, 1500, st, 157}}));
    ASSERT_TRUE(model.exists);
    const FixedStayChance* stStay = stayOf(model, st, 157);
    const FixedStayChance* jitanStay = stayOf(model, jitan, 100);
    ASSERT_NE(stStay, nullptr);
    ASSERT_NE(jitanStay, nullptr);
    EXPECT_NEAR(stStay->hitChance, 0.795, 0.0005);
    EXPECT_NEAR(jitanStay->hitChance, 0.221, 0.0005);
    EXPECT_NEAR(stStay->hitChance, 1 - std::pow(1 - 1 / 99.6, 157), 1e-12);
}

TEST(TableExactModel, SmallCasesByHand) {
    // Every hit leads back to normal: a cycle is one hit after 1/p spins, every chain one hit.
    const TableExactModel plain = tableExactModel(
        tableMachine("plain", 50, 10, {{1.0, 1000, normal, 0}}, {{1.0, 1000, normal, 0}}));
    ASSERT_TRUE(plain.exists);
    EXPECT_NEAR(plain.cycle.normalSpins, 50, 1e-9);
    EXPECT_NEAR(plain.cycle.hits, 1, 1e-12);
    EXPECT_NEAR(plain.chain.lengthShare[1], 1, 1e-12);
    EXPECT_NEAR(plain.chain.meanLength, 1, 1e-12);
    EXPECT_NEAR(plain.ballsPerSpin, 1000.0 / 50 - 250.0 / 18, 1e-9);
    // On own balls a spin breaks even when 1000 yen of balls (250) buys 250 / 20 spins.
    EXPECT_NEAR(*plain.ownBallBreakEven, 12.5, 1e-9);
    // In cash each spin costs 1000 / x yen against 20 balls at 3.57 yen.
    EXPECT_NEAR(*plain.cashBreakEven, 1000 / (20 * 3.57), 1e-9);

    // A kakuhen that always hits again once (1/2 to kakuhen, 1/2 back): chains of 1 + 1 + G.
    const TableExactModel loop = tableExactModel(tableMachine(
        "loop", 100, 5, {{1.0, 100, kakuhen, 0}}, {{0.5, 100, kakuhen, 0}, {0.5, 100, normal, 0}}));
    ASSERT_TRUE(loop.exists);
    EXPECT_NEAR(loop.chain.meanLength, 3, 1e-12);
    EXPECT_NEAR(loop.chain.lengthShare[2], 0.5, 1e-12);
    EXPECT_NEAR(loop.chain.lengthShare[3], 0.25, 1e-12);
    EXPECT_NEAR(loop.cycle.supportSpins, 2 * 5, 1e-9);
    EXPECT_NEAR(loop.chain.netBalls, 300 + 0.3 * 10, 1e-9);

    // 遊タイム after one miss at 1/2, one spin of jitan: it follows half the hits, and then hits
    // half the time. From a hit in normal, a miss (1/2) gives the 遊タイム; its hit (1/4) starts
    // the count again, its miss (1/4) leaves normal spins to the next hit: 2 of them on average.
    // So a cycle holds x = 1 + x/4 + 1/2 normal spins, y = 1/2 + y/4 jitan spins, and 1 + z
    // hits with z = 1/4 + z/4.
    const TableExactModel yuTime = tableExactModel(
        tableMachine("yu", 2, 5, {{1.0, 10, normal, 0}}, {{1.0, 10, normal, 0}}, YuTime{1, 1}));
    ASSERT_TRUE(yuTime.exists);
    EXPECT_NEAR(*yuTime.yuTimeReached, 0.5, 1e-12);
    ASSERT_NE(stayOf(yuTime, jitan, 1, true), nullptr);
    EXPECT_NEAR(stayOf(yuTime, jitan, 1, true)->hitChance, 0.5, 1e-12);
    EXPECT_NEAR(yuTime.cycle.normalSpins, 2, 1e-12);
    EXPECT_NEAR(yuTime.cycle.supportSpins, 2.0 / 3, 1e-12);
    EXPECT_NEAR(yuTime.cycle.hits, 4.0 / 3, 1e-12);
    EXPECT_NEAR(yuTime.cycle.firstHits, 4.0 / 3, 1e-12);
}

// Machines whose every hit starts a count of T spins at normal odds: the 遊タイム follows a hit
// with the chance (1 - p)^T, once. All their spins are at normal odds: 1/p of them to a hit.
TEST(TableExactModel, The遊タイムFollowsAHitOnceAsTheClosedFormsSay) {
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
        const TableExactModel model = tableExactModel(
            tableMachine(c.name, 1 / p, 10, c.normalTable, {{1.0, 300, normal, 0}}, c.yuTime));
        ASSERT_TRUE(model.exists);
        const MachineCycle& cycle = model.cycle;
        const double after = static_cast<double>(c.yuTime.after);
        EXPECT_NEAR(*model.yuTimeReached, std::pow(1 - p, after), 1e-12);
        EXPECT_NEAR(cycle.yuTimeStays / cycle.hits, std::pow(1 - p, after), 1e-12);
        EXPECT_NEAR(cycle.spins() / cycle.hits, 1 / p, 1e-9);
        const FixedStayChance* stay = stayOf(model, jitan, c.yuTime.spins, true);
        ASSERT_NE(stay, nullptr);
        EXPECT_NEAR(stay->hitChance, 1 - std::pow(1 - p, static_cast<double>(c.yuTime.spins)),
                    1e-12);
    }
    // Where only spins without the support count, the 時短 of 20 puts off the 遊タイム: after a
    // hit in normal it comes with the chance (1 - p)^30, after one with the support (1 - p)^10.
    const TableExactModel withoutSupport =
        tableExactModel(tableMachine("only without the support", 1 / p, 10, {{1.0, 300, jitan, 20}},
                                     {{1.0, 300, normal, 0}}, YuTime{10, 25, false}));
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
TEST(TableExactModel, The遊タイムOfTheOptionsMachineIsGivenOncePerHit) {
    TableMachine machine = tableMachineFor(SettingsRecord{});
    machine.yuTime = YuTime{1, 100};
    const TableExactModel model = tableExactModel(machine);
    ASSERT_TRUE(model.exists);
    EXPECT_NEAR(*model.cashBreakEven, 26.7158, 1e-4);
    EXPECT_NEAR(model.yenPerHour, -1382.215, 1e-3);
}

// The options' machine as a table machine has the figures the two-mode model gives it.
TEST(TableExactModel, TheOptionsMachineAgreesWithTheTwoModeModel) {
    SettingsRecord settings;
    settings.kakuhenBallsPerSpin = -2;
    for (const float normalOdds : {315.5f, 100.0f, 7.2f}) {
        settings.normalOdds = normalOdds;
        const Machine machine = machineFor(settings);
        const ExactModel twoModes = exactModel(machine, 2800);
        const TableExactModel table = tableExactModel(tableMachineFor(settings));
        ASSERT_TRUE(table.exists) << normalOdds;
        // A cycle from one first hit to the next, as the two-mode model counts it.
        EXPECT_NEAR(table.hitsPerFirstHit(), twoModes.cycle.hits, 1e-9) << normalOdds;
        EXPECT_NEAR(table.cycle.normalSpins / table.cycle.firstHits, twoModes.cycle.normalSpins,
                    1e-6)
            << normalOdds;
        EXPECT_NEAR(table.cycle.supportSpins / table.cycle.firstHits, twoModes.cycle.kakuhenSpins,
                    1e-6)
            << normalOdds;
        EXPECT_NEAR(table.cycle.balls / table.cycle.firstHits, twoModes.cycle.netBalls, 1e-6)
            << normalOdds;
        EXPECT_NEAR(table.ballsPerSpin, twoModes.longRunBallsPerSpin, 1e-9) << normalOdds;
        EXPECT_NEAR(*table.ownBallBreakEven, *twoModes.ballBreakEven, 1e-9) << normalOdds;
        // The table machine takes the sell price as the decimal given (2.3), the two-mode model
        // as the options' single holds it: they differ by less than a single's precision.
        EXPECT_NEAR(*table.cashBreakEven, *twoModes.cashBreakEven,
                    *twoModes.cashBreakEven * 0x1.0p-23)
            << normalOdds;
        // Its chains of two hits and more are the two-mode model's chains; a normal first hit
        // is a chain of one here.
        const double longChains = 1.0 - table.chain.lengthShare[1];
        EXPECT_NEAR(longChains, machine.normalDraw.kakuhenShareOfHits(), 1e-12) << normalOdds;
        for (int length = 2; length < longestListedChain; ++length)
            EXPECT_NEAR(table.chain.lengthShare[static_cast<std::size_t>(length)] / longChains,
                        twoModes.chain.lengthProbability(length), 1e-12)
                << normalOdds << ", length " << length;
        EXPECT_NEAR((table.chain.meanLength - table.chain.lengthShare[1]) / longChains,
                    twoModes.chain.meanLength, 1e-9)
            << normalOdds;
    }
}

TEST(TableExactModel, TheBorderRatesAreInProportionToTheBuyPrice) {
    const struct {
        double buyPrice;
        std::array<double, 5> ballsPer100Yen;
    } shops[] = {
        {4, {25, 28, 30, 33, 40}}, {1, {100, 112, 120, 132, 160}}, {2, {50, 56, 60, 66, 80}}};
    for (const auto& shop : shops)
        for (std::size_t rate = 0; rate < shop.ballsPer100Yen.size(); ++rate)
            EXPECT_NEAR(borderSellPrices(shop.buyPrice)[rate], 100 / shop.ballsPer100Yen[rate],
                        1e-15)
                << shop.buyPrice << " yen, rate " << rate;

    // The same machine at a 1-yen shop: four times the spins per 1000 yen at every rate.
    const TableMachine fourYen = testing::machinesOfEveryType()[0];
    TableMachine oneYen = fourYen;
    oneYen.shop.buyPrice = 1;
    oneYen.ballsPer1000Yen = 1000;
    const TableExactModel model = tableExactModel(fourYen);
    ASSERT_TRUE(model.exists);
    for (std::size_t rate = 0; rate < borderBallsPer100YenAt4Yen.size(); ++rate)
        for (const double share : borderOwnBallShares) {
            const auto atFour = breakEven(fourYen, model.cycle, borderSellPrices(4)[rate], share);
            const auto atOne = breakEven(oneYen, model.cycle, borderSellPrices(1)[rate], share);
            ASSERT_TRUE(atFour && atOne);
            EXPECT_NEAR(*atOne, 4 * *atFour, 1e-12 * *atOne) << "rate " << rate << ", " << share;
        }
}

// A first hit leads to an ST of n1 spins, every hit in it to one of n1 (80%) or n2 (20%): with
// m = (1 - p)^n, a chain has 1 + (1 - m1) / (0.8 m1 + 0.2 m2) hits on average, to the last
// digit however near 1 the continuations come.
TEST(TableExactModel, AChainThatAlmostNeverEndsKeepsItsMeanLength) {
    const struct {
        double odds;
        std::int64_t first;
        std::int64_t second;
    } cases[] = {{74.5, 100, 100}, {24.5, 100, 300}, {24.5, 1000, 8701}, {9.9, 4000, 100}};
    for (const auto& c : cases) {
        const double p = 1 / c.odds;
        const double m1 = std::exp(static_cast<double>(c.first) * std::log1p(-p));
        const double m2 = std::exp(static_cast<double>(c.second) * std::log1p(-p));
        const TableExactModel model =
            tableExactModel(tableMachine("long", 199.8, c.odds, {{1.0, 450, st, c.first}},
                                         {{0.8, 1400, st, c.first}, {0.2, 450, st, c.second}}));
        ASSERT_TRUE(model.exists) << c.odds;
        const double mean =
            1 + -std::expm1(static_cast<double>(c.first) * std::log1p(-p)) / (0.8 * m1 + 0.2 * m2);
        EXPECT_NEAR(model.chain.meanLength, mean, 1e-12 * mean)
            << "1/" << c.odds << ", " << c.first << " and " << c.second << " spins";
        EXPECT_NEAR(model.hitsPerFirstHit(), mean, 1e-12 * mean);
    }
}

// With m = (1 - p)^(T - c), a start counter of c is worth N + m (Y - N): N from a run without a
// 遊タイム to come, Y from entering the 遊タイム. Here N and Y come by hand: a machine whose every
// hit ends the chain, and one whose hits lead to a kakuhen kept at 50 %,
// worth less than nothing without its 遊タイム: from 148 spins -1.5 yen, from 149 +4.4.
TEST(TableExactModel, TheValueByStartSpinFollowsTheClosedForms) {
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
        const TableExactModel model = tableExactModel(c.machine);
        ASSERT_TRUE(model.exists);
        const StartSpinValues& values = model.byStartSpin;
        const std::int64_t after = c.machine.yuTime->after;
        const double scale = std::fabs(c.atYuTime) + std::fabs(c.withoutYuTime);
        EXPECT_NEAR(values.withoutYuTime, c.withoutYuTime, 1e-12 * scale);
        EXPECT_NEAR(values.atYuTime, c.atYuTime, 1e-12 * scale);
        for (std::int64_t start = 0; start <= after; ++start) {
            const double m = std::pow(1 - c.p, static_cast<double>(after - start));
            EXPECT_NEAR(values.yenFrom(start), c.withoutYuTime + m * (c.atYuTime - c.withoutYuTime),
                        1e-12 * scale)
                << "from " << start;
        }
        // Sitting down at the count, the 遊タイム comes before any spin is paid for.
        EXPECT_EQ(values.yenFrom(after), values.atYuTime);
        EXPECT_EQ(values.breakEven, c.breakEven);
        ASSERT_FALSE(values.rows.empty());
        EXPECT_EQ(values.rows.front().startSpins, 0);
        EXPECT_EQ(values.rows.back().startSpins, after);
        for (const StartSpinValue& row : values.rows)
            EXPECT_EQ(row.yen, values.yenFrom(row.startSpins));
    }
    const StartSpinValues& byHandValues = tableExactModel(byHand).byStartSpin;
    EXPECT_NEAR(byHandValues.yenFrom(6), -2, 1e-12);
    EXPECT_NEAR(byHandValues.yenFrom(7), 2, 1e-12);
}

// Without 遊タイム a counter is worth what the first chain is, less the spins to its first hit;
// with it the value moves one way from 0 to the count, and the break-even is where it first
// reaches 0.
TEST(TableExactModel, TheValueByStartSpinIsTheFirstChainsAndMovesOneWay) {
    for (const TableMachine& machine : testing::machinesOfEveryType()) {
        SCOPED_TRACE(machine.name);
        const TableExactModel model = tableExactModel(machine);
        ASSERT_TRUE(model.exists);
        const StartSpinValues& values = model.byStartSpin;
        ASSERT_FALSE(values.rows.empty());
        if (!machine.yuTime) {
            const double chain =
                machine.shop.sellPrice * model.chain.netBalls -
                machine.normalBallsPerSpin *
                    machine.yenPerNormalBall(machine.shop.sellPrice, machine.shop.ownBallShare) /
                    machine.normalHitChance();
            ASSERT_EQ(values.rows.size(), 11U);
            for (std::size_t i = 0; i < values.rows.size(); ++i) {
                EXPECT_EQ(values.rows[i].startSpins, static_cast<std::int64_t>(50 * i));
                EXPECT_NEAR(values.rows[i].yen, chain, 1e-9 * std::fabs(chain));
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

TEST(TableExactModel, TheStartCountersRunByTenToTheCountWithAWiderStepOnALongOne) {
    const struct {
        std::int64_t after;
        std::int64_t step;
        std::size_t rows;
    } cases[] = {{1, 10, 2},      {250, 10, 26},  {255, 10, 27},     {2000, 10, 201},
                 {2001, 20, 102}, {4500, 50, 91}, {100000, 500, 201}};
    for (const auto& c : cases) {
        TableMachine machine = testing::machinesOfEveryType()[1];
        machine.yuTime->after = c.after;
        const std::vector<std::int64_t> starts = startSpinsOfTable(machine);
        ASSERT_EQ(starts.size(), c.rows) << c.after;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            EXPECT_EQ(starts[i], c.step * static_cast<std::int64_t>(i)) << c.after;
        EXPECT_EQ(starts.back(), c.after);
    }
}

TEST(TableExactModel, AKakuhenThatIsNeverLeftHasNoFigures) {
    EXPECT_FALSE(tableExactModel(tableMachine("stuck", 100, 10, {{1.0, 100, kakuhen, 0}},
                                              {{1.0, 100, kakuhen, 0}}))
                     .exists);
}

} // namespace
} // namespace quilbo
