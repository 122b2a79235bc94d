#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/exact/exactfigures.h"
#include "analysis/exact/playhours.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/playclock.h"
#include "fakes/presetfiles.h"

namespace quilbo {
namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();

// A play spin by spin, as a simulated play plays it: every spin, hit and event drawn one by
// one, the ticks of each spin and hit's rounds taken from what is left, the play over at the
// first spin that no longer fits, or at the first chain's end where the shop ends it there.
class SpinBySpin {
public:
    SpinBySpin(const StateMachine& machine, const ShopTerms& shop)
        : machine_(machine)
        , shop_(shop)
        , clock_(playClockOf(machine)) {}

    double yenFrom(std::int64_t counter, double hours) {
        const auto ticks =
            static_cast<std::int64_t>(std::floor(hours * static_cast<double>(clock_.ticksPerHour)));
        const std::int64_t toYuTime =
            machine_.yuTime ? std::max<std::int64_t>(0, machine_.yuTime->after - counter) : never;
        return enter(0, toYuTime, ticks, false);
    }

private:
    using Key = std::tuple<int, std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool>;

    const MachineState& stateOf(int s) const {
        return machine_.states[static_cast<std::size_t>(s)];
    }
    bool counts(int s) const { return machine_.countsTowardsYuTime(stateOf(s)); }

    double enter(int s, std::int64_t toYuTime, std::int64_t ticks, bool inChain) {
        const MachineState& state = stateOf(s);
        if (inChain && !state.support && shop_.playEnd == PlayEnd::afterFirstChain)
            return 0;
        return at(s, state.end == StateEnd::afterSpins ? state.endsAfter : never,
                  state.end == StateEnd::afterHits ? state.endsAfter : never, toYuTime, ticks,
                  inChain && state.support);
    }

    double at(int s, std::int64_t spinsLeft, std::int64_t hitsLeft, std::int64_t toYuTime,
              std::int64_t ticks, bool inChain) {
        if (toYuTime == 0 && counts(s))
            return enter(machine_.yuTime->state, never, ticks, inChain);
        if (spinsLeft == 0)
            return enter(stateOf(s).endsIn, toYuTime, ticks, inChain);
        const MachineState& state = stateOf(s);
        const std::int64_t spinTicks = clock_.ticksPerSpin(machine_, state);
        if (ticks < spinTicks)
            return 0;
        const Key key{s, spinsLeft, hitsLeft, toYuTime, ticks, inChain};
        if (const auto found = memo_.find(key); found != memo_.end())
            return found->second;
        const std::int64_t left = ticks - spinTicks;
        const std::int64_t counted = toYuTime == never || !counts(s) ? toYuTime : toYuTime - 1;
        const double perNormalBall = (1 - shop_.ownBallShare) * 1000 / shop_.ballsPer1000Yen() +
                                     shop_.ownBallShare * shop_.sellPrice;
        double yen = state.support ? -shop_.sellPrice * state.ballsPerSpin
                                   : -shop_.ballsPerNormalSpin() * perNormalBall;
        double goesOn = 1;
        if (!state.hits.empty()) {
            const double hit = 1 / state.odds;
            goesOn -= hit;
            const std::int64_t reset = machine_.yuTime ? machine_.yuTime->after : never;
            for (const StateHit& row : state.hits) {
                const std::int64_t after = left - clock_.ticksOfSeconds(row.seconds);
                double next = 0;
                if (state.end == StateEnd::afterHits && row.next == s && hitsLeft > 1)
                    next = at(s, spinsLeft, hitsLeft - 1, reset, after, true);
                else if (state.end == StateEnd::afterHits && row.next == s)
                    next = enter(state.endsIn, reset, after, true);
                else
                    next = enter(row.next, reset, after, true);
                yen += hit * row.share * (shop_.sellPrice * row.balls + next);
            }
        }
        for (const SpinEvent& event : state.events) {
            yen += event.chance * shop_.sellPrice * event.balls;
            if (event.next != s) {
                goesOn -= event.chance;
                yen += event.chance * enter(event.next, counted, left, inChain);
            }
        }
        yen += goesOn *
               at(s, spinsLeft == never ? never : spinsLeft - 1, hitsLeft, counted, left, inChain);
        memo_[key] = yen;
        return yen;
    }

    const StateMachine& machine_;
    const ShopTerms& shop_;
    PlayClock clock_;
    std::map<Key, double> memo_;
};

MachineState stateOf(double odds, bool support, std::vector<StateHit> hits,
                     StateEnd end = StateEnd::never, std::int64_t endsAfter = 0) {
    MachineState state;
    state.name = support ? "RUSH" : "通常";
    state.odds = odds;
    state.support = support;
    state.ballsPerSpin = support ? -0.2 : 0;
    state.end = end;
    state.endsAfter = endsAfter;
    state.hits = std::move(hits);
    return state;
}

// A small machine with a piece of everything: an ST with a 転落, a 時短 at normal odds, a
// RUSH that ends after two hits, hits that take time, a 小当たり and a 遊タイム after 8 spins.
StateMachine smallMachine() {
    StateMachine machine;
    machine.name = "small";
    machine.normalSpinsPerHour = 60;
    machine.supportSpinsPerHour = 150;
    MachineState normal = stateOf(5, false, {{0.5, 100, 1, 0}, {0.5, 40, 2, 30}});
    normal.events = {{0.1, 3, 0}};
    MachineState st =
        stateOf(3, true, {{0.7, 150, 1, 20}, {0.3, 60, 3, 0}}, StateEnd::afterSpins, 4);
    st.events = {{0.05, 0, 0}};
    MachineState jitan = stateOf(5, true, {{1, 80, 1, 10}}, StateEnd::afterSpins, 3);
    MachineState rush =
        stateOf(2.5, true, {{0.6, 50, 3, 5}, {0.4, 100, 1, 0}}, StateEnd::afterHits, 2);
    rush.spinsPerHour = 100;
    MachineState yuTime = stateOf(5, true, {{1, 100, 1, 0}}, StateEnd::afterSpins, 6);
    machine.states = {normal, st, jitan, rush, yuTime};
    machine.yuTime = YuTimeRule{8, 4, true};
    return machine;
}

struct BruteCase {
    std::string name;
    StateMachine machine;
    std::vector<double> hours;
    PlayEnd playEnd = PlayEnd::afterHours;
};

std::vector<BruteCase> bruteCases() {
    std::vector<BruteCase> cases;
    cases.push_back({"everything", smallMachine(), {0.01, 0.2, 1, 2.5}});
    // A c時短 from normal play: a stay whose count differs from spin to spin.
    StateMachine cJitan = smallMachine();
    cJitan.states[0].events.push_back({0.03, 0, 2});
    cases.push_back({"cJitan", cJitan, {0.3, 1.7}});
    StateMachine uncounted = smallMachine();
    uncounted.yuTime->countsSupportSpins = false;
    uncounted.states[2].events.push_back({0.02, 0, 0});
    cases.push_back({"supportSpinsUncounted", uncounted, {1, 2}});
    StateMachine noYuTime = smallMachine();
    noYuTime.yuTime.reset();
    noYuTime.states.pop_back();
    cases.push_back({"noYuTime", noYuTime, {0.5, 3}});
    // Rounds longer than any stay: the values they look back at lie furthest back.
    StateMachine longRounds = smallMachine();
    longRounds.states[0].hits[1].seconds = 250;
    cases.push_back({"longRounds", longRounds, {1.2}});
    cases.push_back({"endsAtTheFirstChain", smallMachine(), {0.2, 2.5}, PlayEnd::afterFirstChain});
    cases.push_back({"cJitanEndsAtTheFirstChain", cJitan, {1.7}, PlayEnd::afterFirstChain});
    return cases;
}

// The solver's values by ticks are those of the play spin by spin, for every start counter
// and every length of play, to the last digits.
TEST(YenForHours, IsThePlaySpinBySpin) {
    for (const BruteCase& c : bruteCases()) {
        SCOPED_TRACE(c.name);
        ShopTerms shop{4, 3.57, 18, 0.4};
        shop.playEnd = c.playEnd;
        const std::int64_t after = c.machine.yuTime ? c.machine.yuTime->after : 0;
        std::vector<std::int64_t> counters;
        for (std::int64_t counter = 0; counter <= after + 1; ++counter)
            counters.push_back(counter);
        for (const double hours : c.hours) {
            SCOPED_TRACE(hours);
            const std::optional<std::vector<double>> yen =
                yenForHours(c.machine, shop, hours, counters);
            ASSERT_TRUE(yen);
            SpinBySpin play(c.machine, shop);
            for (std::size_t k = 0; k < counters.size(); ++k) {
                const double expected = play.yenFrom(counters[k], hours);
                EXPECT_NEAR((*yen)[k], expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                    << "counter " << counters[k];
            }
        }
    }
}

MachineState lightState(double odds, bool support, std::vector<StateHit> hits, std::int64_t spins) {
    return stateOf(odds, support, std::move(hits), StateEnd::afterSpins, spins);
}

// A light machine with a 遊タイム after 250 spins, played from each of its table's counters.
StateMachine lightMachine() {
    StateMachine machine;
    machine.name = "light";
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    machine.states = {stateOf(99.9, false, {{0.3, 300, 1, 20}, {0.7, 300, 2, 20}}),
                      lightState(39, true, {{0.4, 900, 1, 50}, {0.6, 300, 1, 20}}, 50),
                      lightState(99.9, true, {{1, 300, 1, 20}}, 50),
                      lightState(99.9, true, {{1, 300, 1, 20}}, 379)};
    machine.yuTime = YuTimeRule{250, 3, true};
    return machine;
}

// Shorter than a spin, a play is worth nothing; of one spin, what that spin brings: its cost
// and, at 1/odds, its hit's payout, whatever its rounds take.
TEST(YenForHours, OfAtMostOneSpinIsThatSpin) {
    const StateMachine machine = lightMachine();
    const ShopTerms shop{4, 3.57, 17, 0.5};
    const double yenPerNormalBall = 0.5 * 1000 / shop.ballsPer1000Yen() + 0.5 * shop.sellPrice;
    const double oneSpin =
        -shop.ballsPerNormalSpin() * yenPerNormalBall + shop.sellPrice * 300 / 99.9;
    // Short of the 遊タイム: a spin that reaches it would leave time for its faster spins.
    const std::vector<std::int64_t> counters{0, 100, 248};
    for (const auto& [hours, expected] : std::vector<std::pair<double, double>>{
             {0, 0}, {0.99 / 230, 0}, {1.0 / 230, oneSpin}, {1.99 / 230, oneSpin}}) {
        const std::optional<std::vector<double>> yen = yenForHours(machine, shop, hours, counters);
        ASSERT_TRUE(yen);
        for (const double value : *yen)
            EXPECT_NEAR(value, expected, 1e-12) << hours << " hours";
    }
}

// Timed tick by tick, a play of T ticks is worth g T + h(x) - E h(X_T), g the yen a tick of
// the long run and h the relative values of the positions play can be in (the Poisson
// equation). So the yen of the second of two equal spans of play miss the long run's yen of
// one by at most the spread of h: that of the values of sitting down at each counter, and
// what a chain under way still brings, on average at most what a whole chain brings. For the
// light machine and every preset.
TEST(YenForHours, OverLongHoursGainsTheLongRunsYenPerHour) {
    std::vector<MachineDocument> machines{{lightMachine(), ShopTerms{4, 3.57, 17, 0.5}}};
    for (const std::filesystem::path& file : testing::machineFilesIn({QUILBO_MACHINES2_DIR}))
        machines.push_back(testing::documentIn(file));
    for (const MachineDocument& document : machines) {
        SCOPED_TRACE(document.machine.name);
        const ExactFigures figures = exactFigures(document.machine, document.shop);
        ASSERT_TRUE(figures.exists);
        const std::vector<std::int64_t>& counters = figures.byStartSpin.tableCounters;
        for (const double hours : {10.0, 30.0}) {
            SCOPED_TRACE(hours);
            const std::optional<std::vector<double>> once =
                yenForHours(document.machine, document.shop, hours, counters);
            const std::optional<std::vector<double>> twice =
                yenForHours(document.machine, document.shop, 2 * hours, counters);
            ASSERT_TRUE(once && twice);
            const auto [low, high] = std::ranges::minmax(*once);
            const double bound = high - low + document.shop.sellPrice * figures.chain.netBalls;
            for (std::size_t k = 0; k < counters.size(); ++k)
                EXPECT_LE(std::fabs((*twice)[k] - (*once)[k] - figures.yenPerHour * hours), bound)
                    << "counter " << counters[k];
        }
    }
}

// Where the play ends with the first chain, a long play is worth the first chain's value, as
// the table by start spin has it: no first chain of the light machine lasts 200 hours but
// once in 10^100 (the 遊タイム comes within two hours, and the rest would take more than 2000
// ST stays of at most 350 seconds in a row, each going on at 1 - (1 - 1/39)^50, about
// 0.73). And a play too short for any first chain to
// end, one spin, its hit's rounds and the 50 spins of the shortest stay after it, is worth as
// much as one without the end.
TEST(YenForHours, EndedAtTheFirstChainIsWorthTheTableByStartSpin) {
    const StateMachine machine = lightMachine();
    ShopTerms shop{4, 3.57, 17, 0.5};
    const ExactFigures figures = exactFigures(machine, shop);
    ASSERT_TRUE(figures.exists);
    const std::vector<std::int64_t>& counters = figures.byStartSpin.tableCounters;
    const std::optional<std::vector<double>> anyLength = yenForHours(machine, shop, 0.09, counters);
    shop.playEnd = PlayEnd::afterFirstChain;
    const std::optional<std::vector<double>> longPlay = yenForHours(machine, shop, 200, counters);
    const std::optional<std::vector<double>> shortPlay = yenForHours(machine, shop, 0.09, counters);
    ASSERT_TRUE(longPlay && shortPlay && anyLength);
    for (std::size_t k = 0; k < counters.size(); ++k) {
        const double table = figures.byStartSpin.yenFrom(counters[k]);
        EXPECT_NEAR((*longPlay)[k], table, 1e-10 * std::max(1.0, std::fabs(table)))
            << "counter " << counters[k];
        EXPECT_DOUBLE_EQ((*shortPlay)[k], (*anyLength)[k]) << "counter " << counters[k];
    }
    shop.playEnd = PlayEnd::atLossLimit;
    EXPECT_FALSE(yenForHours(machine, shop, 8, counters));
    shop.playEnd = PlayEnd::afterHours;
    for (const double hours :
         {-1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(yenForHours(machine, shop, hours, counters)) << hours;
}

} // namespace
} // namespace quilbo
