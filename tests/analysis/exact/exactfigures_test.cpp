#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/exact/exactfigures.h"

namespace quilbo {
namespace {

constexpr int normal = 0;

StateMachine machineOf(std::vector<MachineState> states,
                       std::optional<YuTimeRule> yuTime = std::nullopt) {
    StateMachine machine;
    machine.name = "test";
    machine.states = std::move(states);
    machine.yuTime = yuTime;
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    return machine;
}

MachineState normalPlay(double odds, std::vector<StateHit> hits) {
    MachineState state;
    state.name = "通常";
    state.odds = odds;
    state.hits = std::move(hits);
    return state;
}

MachineState supported(double odds, std::vector<StateHit> hits, StateEnd end = StateEnd::never,
                       std::int64_t endsAfter = 0) {
    MachineState state;
    state.name = "RUSH";
    state.odds = odds;
    state.support = true;
    state.ballsPerSpin = -0.3;
    state.end = end;
    state.endsAfter = endsAfter;
    state.hits = std::move(hits);
    return state;
}

double stHit(double odds, double spins) {
    return 1 - std::pow(1 - 1 / odds, spins);
}

// The chance of a chain of n hits, by the closed form of each machine.
struct ChainCase {
    std::string name;
    StateMachine machine;
    std::function<double(int)> lengthShare;
    double meanLength;
};

std::vector<ChainCase> chainCases() {
    std::vector<ChainCase> cases;
    // ST: each stay hits again with 1 - (1 - p)^N.
    const double st = stHit(74.5, 100);
    cases.push_back({"st",
                     machineOf({normalPlay(199.8, {{1.0, 450, 1}}),
                                supported(74.5, {{1.0, 1400, 1}}, StateEnd::afterSpins, 100)}),
                     [st](int n) { return (1 - st) * std::pow(st, n - 1); }, 1 / (1 - st)});
    // Kakuhen until a hit: half the first hits lead there, then 65 % of its hits.
    cases.push_back({"kakuhen",
                     machineOf({normalPlay(319.7, {{0.5, 1500, 1}, {0.5, 450, normal}}),
                                supported(39.9, {{0.65, 1500, 1}, {0.35, 1500, normal}})}),
                     [](int n) { return n == 1 ? 0.5 : 0.5 * 0.35 * std::pow(0.65, n - 2); },
                     1 + 0.5 / 0.35});
    // LT: a RUSH entered from a quarter of the first hits, from which 10 % of the hits lead to
    // a stronger RUSH that leads only to itself.
    const double rush = stHit(99.9, 130);
    const double lt = stHit(49.9, 160);
    const double toLt = rush * 0.1;
    const double inRush = rush * 0.9;
    const auto ltShare = [=](int n) {
        if (n == 1)
            return 0.75 + 0.25 * (1 - rush);
        // n - 1 hits in the chain after the first: k in the RUSH before the step to the LT.
        double share = 0.25 * std::pow(inRush, n - 1) * (1 - rush);
        for (int k = 0; k + 1 <= n - 1; ++k)
            share += 0.25 * std::pow(inRush, k) * toLt * std::pow(lt, n - 2 - k) * (1 - lt);
        return share;
    };
    const double ltToCome = lt / (1 - lt);
    const double rushToCome = (rush + toLt * ltToCome) / (1 - inRush);
    cases.push_back(
        {"lt",
         machineOf({normalPlay(319.7, {{0.25, 450, 1}, {0.75, 450, normal}}),
                    supported(99.9, {{0.9, 1500, 1}, {0.1, 1500, 2}}, StateEnd::afterSpins, 130),
                    supported(49.9, {{1.0, 3000, 2}}, StateEnd::afterSpins, 160)}),
         ltShare, 1 + 0.25 * rushToCome});
    // 転落: a kakuhen left at 1/300 a spin for normal play, in the same draw as its hit.
    const double p = 1 / 59.9;
    const double fall = 1.0 / 300;
    const double again = p / (p + fall);
    MachineState falling = supported(59.9, {{1.0, 1500, 1}});
    falling.events = {{fall, 0, normal}};
    cases.push_back({"fall", machineOf({normalPlay(319.7, {{1.0, 450, 1}}), falling}),
                     [again](int n) { return (1 - again) * std::pow(again, n - 1); },
                     1 / (1 - again)});
    // A 時短 that ends after its third hit: each hit but the third keeps it.
    cases.push_back({"after hits",
                     machineOf({normalPlay(319.7, {{1.0, 450, 1}}),
                                supported(99.9, {{1.0, 450, 1}}, StateEnd::afterHits, 3)}),
                     [](int n) { return n == 4 ? 1.0 : 0.0; }, 4});
    return cases;
}

TEST(ExactFigures, ChainLengthsFollowTheClosedForms) {
    for (const ChainCase& c : chainCases()) {
        SCOPED_TRACE(c.name);
        const ExactFigures figures = exactFigures(c.machine, ShopTerms{});
        ASSERT_TRUE(figures.exists);
        EXPECT_NEAR(figures.chain.meanLength, c.meanLength, 1e-12 * c.meanLength);
        ASSERT_GT(figures.chain.share.size(), 2u);
        for (std::size_t n = 1; n <= figures.chain.share.size(); ++n)
            EXPECT_NEAR(figures.chain.share[n - 1], c.lengthShare(static_cast<int>(n)), 1e-14) << n;
        EXPECT_LT(figures.chain.longer, 1e-12);
        EXPECT_NEAR(figures.hitsPerFirstHit, c.meanLength, 1e-12 * c.meanLength);
    }
}

TEST(ExactFigures, StStayHitsAsTheClosedFormSays) {
    const ExactFigures figures = exactFigures(chainCases().front().machine, ShopTerms{});
    ASSERT_TRUE(figures.states[1].stayHitChance);
    EXPECT_NEAR(*figures.states[1].stayHitChance, stHit(74.5, 100), 1e-15);
    EXPECT_FALSE(figures.states[0].stayHitChance);
}

// The 遊タイム cuts short the stays of a counting state it falls within: at a count c on
// entering, a stay of N spins hits with 1 - (1 - p)^min(N, T - c).
TEST(ExactFigures, StaysTheYuTimeCutsShortHitAsTheCountAtTheirStartSays) {
    const auto counting = [](std::vector<StateHit> hits, bool support, std::int64_t spins,
                             int endsIn) {
        MachineState state = supported(49.9, std::move(hits), StateEnd::afterSpins, spins);
        state.support = support;
        state.endsIn = endsIn;
        return state;
    };
    // Every hit leads to a 時短 of 20 at the count 0: the 遊タイム of 25 comes after 10 of its
    // spins, so a stay hits with 1 - (1 - p)^10, 0.183, not 0.333 as a whole one would. The
    // 遊タイム's own stays are whole.
    const StateMachine outlasted =
        machineOf({normalPlay(49.9, {{1.0, 300, 1}}), counting({{1.0, 300, 1}}, true, 20, normal),
                   counting({{1.0, 300, 1}}, true, 25, normal)},
                  YuTimeRule{10, 2});
    // Every hit leads to an ST of 10 at 1/9.9, whose spins do not count; it ends in 4 spins
    // of 残保留 and those in a 時短 of 50, entered at the count 4: the 遊タイム after 30 cuts it
    // after 26. The 残保留 ends before the count.
    MachineState st = supported(9.9, {{1.0, 300, 1}}, StateEnd::afterSpins, 10);
    st.endsIn = 2;
    const StateMachine afterHeldSpins = machineOf(
        {normalPlay(49.9, {{1.0, 300, 1}}), st, counting({{1.0, 300, 1}}, false, 4, 3),
         counting({{1.0, 300, 1}}, true, 50, normal), counting({{1.0, 300, 1}}, true, 100, normal)},
        YuTimeRule{30, 4});
    const struct {
        const char* name;
        StateMachine machine;
        std::vector<double> stayHits; // by state from 1
    } cases[] = {
        {"a 時短 the count outlasts", outlasted, {stHit(49.9, 10), stHit(49.9, 25)}},
        {"a 時短 after 残保留",
         afterHeldSpins,
         {stHit(9.9, 10), stHit(49.9, 4), stHit(49.9, 26), stHit(49.9, 100)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactFigures figures = exactFigures(c.machine, ShopTerms{});
        ASSERT_TRUE(figures.exists);
        ASSERT_EQ(figures.states.size(), c.stayHits.size() + 1);
        EXPECT_FALSE(figures.states[0].stayHitChance);
        for (std::size_t state = 1; state < figures.states.size(); ++state) {
            ASSERT_TRUE(figures.states[state].stayHitChance) << state;
            EXPECT_NEAR(*figures.states[state].stayHitChance, c.stayHits[state - 1], 1e-14)
                << state;
        }
    }
}

// A 遊タイム after T spins whose state hits on every spin (a ceiling): from a counter c the
// first hit comes after (1 - (1 - p)^(T - c)) / p spins plus one if the count is reached.
// Once per hit: a hit is followed by a 遊タイム with (1 - p)^T, never twice.
TEST(ExactFigures, YuTimeComesOncePerHitAfterItsCount) {
    const double p = 1 / 99.9;
    const std::int64_t after = 250;
    for (const double yuTimeOdds : {1.0, 99.9}) {
        SCOPED_TRACE(yuTimeOdds);
        MachineState yuTime =
            supported(yuTimeOdds, {{1.0, 300, normal}}, StateEnd::afterSpins, 100);
        const StateMachine machine =
            machineOf({normalPlay(99.9, {{1.0, 300, normal}}), yuTime}, YuTimeRule{after, 1});
        const ExactFigures figures = exactFigures(machine, ShopTerms{});
        ASSERT_TRUE(figures.exists);
        ASSERT_TRUE(figures.yuTimeReached);
        EXPECT_NEAR(*figures.yuTimeReached, std::pow(1 - p, after), 1e-15);
        const StartCounterValues& starts = figures.byStartSpin;
        ASSERT_EQ(starts.spinsToFirstHit.size(), static_cast<std::size_t>(after + 1));
        for (const std::int64_t counter : {0, 100, 249, 250}) {
            const double reach = std::pow(1 - p, static_cast<double>(after - counter));
            // At the normal odds throughout the first hit has no memory of the count.
            const double expected = yuTimeOdds == 1 ? (1 - reach) / p + reach : 1 / p;
            EXPECT_NEAR(starts.spinsToFirstHit[static_cast<std::size_t>(counter)], expected,
                        1e-12 * expected)
                << counter;
        }
    }
}

// A 小当たり pays on the spins without a hit: the RUSH's own balls per spin are its hits'
// payout at 1/74.5, the 小当たり's 10 balls at 1/5, less its spin's 0.3 balls.
TEST(ExactFigures, KoatariPaysOnEachSpinInExpectation) {
    MachineState rush = supported(74.5, {{1.0, 1400, 1}}, StateEnd::afterSpins, 100);
    rush.ballsPerSpin = 0.3;
    rush.events = {{0.2, 10, 1}};
    const StateMachine machine = machineOf({normalPlay(199.8, {{1.0, 450, 1}}), rush});
    const ExactFigures figures = exactFigures(machine, ShopTerms{});
    ASSERT_TRUE(figures.exists);
    const double p = 1 / 74.5;
    const double perOwnSpin = p * 1400 + 0.2 * 10 - 0.3;
    const StateFigures& inRush = figures.states[1];
    EXPECT_NEAR(inRush.netBallsPerSpin / inRush.spinShare, perOwnSpin, 1e-12 * perOwnSpin);
    // The 小当たり leads back to the RUSH: its stays are the ST's alone.
    EXPECT_NEAR(*inRush.stayHitChance, stHit(74.5, 100), 1e-15);
}

// The border table's rates are 25, 28, 30, 33 and 40 balls per 100 yen at 4 yen a ball, in
// proportion at another buy price. A machine whose every hit pays 1500 balls and leads back
// to normal play breaks even in cash at 1000 / (sell price x 1500 / odds) spins per 1000 yen.
TEST(ExactFigures, BorderTableScalesToTheBuyPrice) {
    const StateMachine machine = machineOf({normalPlay(319.7, {{1.0, 1500, normal}})});
    const std::vector<std::pair<double, std::vector<double>>> shops{
        {4.0, {25, 28, 30, 33, 40}}, {1.0, {100, 112, 120, 132, 160}}};
    for (const auto& [buyPrice, rates] : shops) {
        ShopTerms shop;
        shop.buyPrice = buyPrice;
        shop.sellPrice = buyPrice;
        const ExactFigures figures = exactFigures(machine, shop);
        ASSERT_TRUE(figures.exists);
        ASSERT_EQ(figures.border.size(), rates.size());
        for (std::size_t i = 0; i < rates.size(); ++i) {
            const BorderRow& row = figures.border[i];
            EXPECT_DOUBLE_EQ(row.ballsPer100Yen, rates[i]);
            const double cash = 1000 / (row.sellPrice * 1500 / 319.7);
            EXPECT_NEAR(*row.breakEven.cash, cash, 1e-12 * cash);
            // On own balls the exchange rate cancels out: 1000 yen of balls against the balls
            // won, both counted in balls.
            const double own = 1000 / buyPrice / (1500 / 319.7);
            EXPECT_NEAR(*row.breakEven.ownBalls, own, 1e-12 * own);
        }
    }
}

// A hit's rounds take time in which no spin is played: a cycle of 319.7 spins at 230 an hour
// and one hit of 30 seconds.
TEST(ExactFigures, HitsTakeTheirSeconds) {
    const StateMachine machine = machineOf({normalPlay(319.7, {{1.0, 1500, normal, 30}})});
    const ExactFigures figures = exactFigures(machine, ShopTerms{});
    ASSERT_TRUE(figures.exists);
    const double hours = 319.7 / 230 + 30.0 / 3600;
    EXPECT_NEAR(figures.spinsPerHour, 319.7 / hours, 1e-12 * 230);
    EXPECT_NEAR(figures.yenPerHour, figures.yenPerSpin * 319.7 / hours,
                1e-12 * std::abs(figures.yenPerHour));
    EXPECT_NEAR(figures.states[0].timeShare, 1, 1e-15);
}

// Machines beyond what the solver takes on are told apart from those without figures: a 時短
// that lasts a thousand hits, and a long count towards the 遊タイム beside a 時短 of almost as
// many spins that counts towards it.
TEST(ExactFigures, SaysWhenAMachineIsTooLargeForIt) {
    const StateMachine manyHits =
        machineOf({normalPlay(319.7, {{1.0, 450, 1}}),
                   supported(1.5, {{1.0, 10, 1}}, StateEnd::afterHits, 1000)});
    std::vector<MachineState> states{normalPlay(319.7, {{1.0, 450, 1}})};
    for (int jitan = 0; jitan < 4; ++jitan)
        states.push_back(supported(319.7, {{1.0, 450, jitan + 1 < 4 ? jitan + 2 : 0}},
                                   StateEnd::afterSpins, 99'999));
    const StateMachine longCount = machineOf(states, YuTimeRule{100'000, 1});
    for (const StateMachine& machine : {manyHits, longCount}) {
        const ExactFigures figures = exactFigures(machine, ShopTerms{});
        EXPECT_FALSE(figures.exists);
        EXPECT_TRUE(figures.tooLarge);
    }
    const ExactFigures fits = exactFigures(chainCases().back().machine, ShopTerms{});
    EXPECT_TRUE(fits.exists);
    EXPECT_FALSE(fits.tooLarge);
}

} // namespace
} // namespace quilbo
