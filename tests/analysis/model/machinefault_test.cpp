#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/model/machinefault.h"

namespace quilbo {
namespace {

MachineState supportState(std::string name, double odds, std::int64_t spins,
                          std::vector<StateHit> hits) {
    MachineState state;
    state.name = name;
    state.englishName = std::move(name);
    state.odds = odds;
    state.support = true;
    state.ballsPerSpin = -0.3;
    state.end = spins > 0 ? StateEnd::afterSpins : StateEnd::never;
    state.endsAfter = spins;
    state.hits = std::move(hits);
    return state;
}

// An ST machine with a 時短 after a normal hit and a 遊タイム.
StateMachine stMachine() {
    StateMachine machine;
    machine.name = "ST 1/199.8";
    machine.englishName = machine.name;
    MachineState normal;
    normal.name = u8"通常";
    normal.englishName = "normal";
    normal.odds = 199.8;
    normal.hits = {{0.5, 450, 1, 30}, {0.5, 450, 2, 30}};
    const std::vector<StateHit> support{{0.8, 1400, 1, 40}, {0.2, 450, 1, 30}};
    machine.states = {normal, supportState("ST", 74.5, 100, support),
                      supportState(u8"時短", 199.8, 100, support),
                      supportState(u8"遊タイム", 199.8, 379, support)};
    machine.yuTime = YuTimeRule{250, 3, true};
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    return machine;
}

ShopTerms shop() {
    ShopTerms terms;
    terms.sellPrice = 3.57;
    terms.ownBallShare = 0.5;
    return terms;
}

// A machine of normal play and ST states at 1/24.5 of the given lengths, which the support's
// hits enter by the given shares.
StateMachine longSt(const std::vector<std::int64_t>& lengths, const std::vector<double>& shares) {
    StateMachine machine = stMachine();
    machine.yuTime.reset();
    machine.states.resize(1);
    machine.states[0].hits = {{1.0, 450, 1, 0}};
    std::vector<StateHit> hits;
    for (std::size_t i = 0; i < shares.size(); ++i)
        hits.push_back({shares[i], 1400, static_cast<int>(i) + 1, 0});
    for (const std::int64_t spins : lengths)
        machine.states.push_back(supportState("ST " + std::to_string(spins), 24.5, spins, hits));
    return machine;
}

void withoutYuTime(StateMachine& machine) {
    machine.yuTime.reset();
    machine.states.pop_back();
}

struct FaultCase {
    std::string label;
    std::function<void(StateMachine&, ShopTerms&)> change;
    std::optional<std::string> message; // none: the machine passes
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

std::vector<FaultCase> faultCases() {
    using M = StateMachine;
    using S = ShopTerms;
    return {
        {"as made", [](M&, S&) {}, std::nullopt},
        {"shares off by less than 1e-9", [](M& m, S&) { m.states[0].hits[0].share = 0.5 + 5e-10; },
         std::nullopt},
        {"a 小当たり and a 転落",
         [](M& m, S&) {
             m.states[1].events = {{0.1, 10, 1}, {0.001, 0, 0}};
         },
         std::nullopt},
        {"a hit chance and events of 1 in all",
         [](M& m, S&) {
             m.states[1].odds = 2;
             m.states[1].events = {{0.25, 10, 1}, {0.25, 0, 0}};
         },
         std::nullopt},
        // Names.
        {"empty name", [](M& m, S&) { m.name.clear(); }, "name: is not a text of 1 to 200 bytes"},
        {"NUL in the English name", [](M& m, S&) { m.englishName = std::string("a\0b", 3); },
         "englishName: holds a control character"},
        {"escape in a state's name", [](M& m, S&) { m.states[0].name = "\x1b[2J"; },
         "states[0].name: holds a control character"},
        {"C1 control in a state's English name",
         [](M& m, S&) { m.states[1].englishName = "ST\xc2\x85"; },
         "states[1].englishName: holds a control character"},
        {"DEL in a name", [](M& m, S&) { m.states[2].name = "ST\x7f"; },
         "states[2].name: holds a control character"},
        {"not UTF-8", [](M& m, S&) { m.states[2].name = "ST\xff"; },
         "states[2].name: is not UTF-8 text"},
        {"an overlong sequence", [](M& m, S&) { m.states[2].name = "\xc0\xaf"; },
         "states[2].name: is not UTF-8 text"},
        {"a cut sequence", [](M& m, S&) { m.states[2].name = "\xe6\x99"; },
         "states[2].name: is not UTF-8 text"},
        {"a name of 201 bytes", [](M& m, S&) { m.states[3].englishName = std::string(201, 'a'); },
         "states[3].englishName: is not a text of 1 to 200 bytes"},
        // Numbers of the machine and its states.
        {"no spins an hour", [](M& m, S&) { m.normalSpinsPerHour = 0; },
         "normalSpinsPerHour: 0 is not a whole number from 1 to 10000"},
        {"too many spins an hour", [](M& m, S&) { m.supportSpinsPerHour = 10'001; },
         "supportSpinsPerHour: 10001 is not a whole number from 1 to 10000"},
        {"no states", [](M& m, S&) { m.states.clear(); }, "states: holds 0 states, not 1 to 64"},
        {"65 states", [](M& m, S&) { m.states.resize(65, m.states[3]); },
         "states: holds 65 states, not 1 to 64"},
        {"odds below 1", [](M& m, S&) { m.states[1].odds = 0.5; },
         "states[1].odds: 0.5 is not a number from 1 to 100000"},
        {"odds not a number", [](M& m, S&) { m.states[1].odds = nan; },
         "states[1].odds: nan is not a number from 1 to 100000"},
        {"infinite odds", [](M& m, S&) { m.states[0].odds = inf; },
         "states[0].odds: inf is not a number from 1 to 100000"},
        {"normal play with the support", [](M& m, S&) { m.states[0].support = true; },
         "states[0].support: normal play, state 0, has the support on"},
        {"a huge cost a spin", [](M& m, S&) { m.states[1].ballsPerSpin = 1e300; },
         "states[1].ballsPerSpin: 1e+300 is not a number from -1000 to 1000"},
        {"a state's negative spins an hour", [](M& m, S&) { m.states[2].spinsPerHour = -1; },
         "states[2].spinsPerHour: -1 is not a whole number from 0 to 10000"},
        {"an ST of no spins", [](M& m, S&) { m.states[1].endsAfter = 0; },
         "states[1].endsAfter: 0 is not a whole number from 1 to 100000"},
        {"a 時短 of too many hits",
         [](M& m, S&) {
             m.states[2].end = StateEnd::afterHits;
             m.states[2].endsAfter = 100'001;
         },
         "states[2].endsAfter: 100001 is not a whole number from 1 to 100000"},
        {"ends in an unknown state", [](M& m, S&) { m.states[1].endsIn = 4; },
         "states[1].endsIn: 4 is not a state from 0 to 3"},
        {"ends in a negative state", [](M& m, S&) { m.states[3].endsIn = -1; },
         "states[3].endsIn: -1 is not a state from 0 to 3"},
        // Hits.
        {"no hits", [](M& m, S&) { m.states[1].hits.clear(); },
         "states[1].hits: holds 0 hits, not 1 to 32"},
        {"33 hits",
         [](M& m, S&) {
             m.states[1].hits.resize(33, {1.0 / 33, 0, 0, 0});
         },
         "states[1].hits: holds 33 hits, not 1 to 32"},
        {"a share of 0", [](M& m, S&) { m.states[1].hits[1].share = 0; },
         "states[1].hits[1].share: 0 is not a number above 0 and at most 1"},
        {"a share above 1", [](M& m, S&) { m.states[1].hits[0].share = 1.5; },
         "states[1].hits[0].share: 1.5 is not a number above 0 and at most 1"},
        {"shares short of 1", [](M& m, S&) { m.states[0].hits[1].share = 0.4999; },
         "states[0].hits: the shares add up to 0.9999, not 1"},
        {"a hit's balls beyond the range", [](M& m, S&) { m.states[2].hits[0].balls = -100'001; },
         "states[2].hits[0].balls: -100001 is not a number from -100000 to 100000"},
        {"a hit's seconds negative", [](M& m, S&) { m.states[0].hits[0].seconds = -1; },
         "states[0].hits[0].seconds: -1 is not a number from 0 to 3600"},
        {"a hit into an unknown state", [](M& m, S&) { m.states[0].hits[1].next = 7; },
         "states[0].hits[1].next: 7 is not a state from 0 to 3"},
        // Events.
        {"an event of no chance",
         [](M& m, S&) {
             m.states[1].events = {{0, 10, 1}};
         },
         "states[1].events[0].chance: 0 is not a number above 0 and below 1"},
        {"an event every spin",
         [](M& m, S&) {
             m.states[1].events = {{1, 10, 1}};
         },
         "states[1].events[0].chance: 1 is not a number above 0 and below 1"},
        {"an event's balls not a number",
         [](M& m, S&) {
             m.states[0].events = {{0.1, nan, 2}};
         },
         "states[0].events[0].balls: nan is not a number from -100000 to 100000"},
        {"an event into an unknown state",
         [](M& m, S&) {
             m.states[0].events = {{0.1, 0, 4}};
         },
         "states[0].events[0].next: 4 is not a state from 0 to 3"},
        {"17 events",
         [](M& m, S&) {
             m.states[0].events.resize(17, {0.001, 0, 2});
         },
         "states[0].events: holds 17 events, not 0 to 16"},
        {"a hit and events above 1 in all",
         [](M& m, S&) {
             m.states[1].odds = 2;
             m.states[1].events = {{0.25, 10, 1}, {0.5, 0, 0}};
         },
         "states[1].events: a hit's chance and the events' chances add up to 1.25, more than 1"},
        // The 遊タイム.
        {"a 遊タイム after no spins", [](M& m, S&) { m.yuTime->after = 0; },
         "yuTime.after: 0 is not a whole number from 1 to 100000"},
        {"a 遊タイム into normal play", [](M& m, S&) { m.yuTime->state = 0; },
         "yuTime.state: 0 is not a state from 1 to 3"},
        {"a 遊タイム into an unknown state", [](M& m, S&) { m.yuTime->state = 4; },
         "yuTime.state: 4 is not a state from 1 to 3"},
        {"a 遊タイム with only normal play",
         [](M& m, S&) {
             m.states.resize(1);
             m.states[0].hits = {{1.0, 450, 0, 0}};
         },
         "yuTime.state: the machine has no state but normal play to enter"},
        // The shop.
        {"a tiny buy price", [](M&, S& s) { s.buyPrice = 1e-300; },
         "shop.buyPrice: 1e-300 is not a number from 0.01 to 1000"},
        {"no sell price", [](M&, S& s) { s.sellPrice = 0; },
         "shop.sellPrice: 0 is not a number from 0.001 to 1000"},
        {"tiny spins per 1000 yen", [](M&, S& s) { s.spinsPer1000Yen = 1e-300; },
         "shop.spinsPer1000Yen: 1e-300 is not a number from 1 to 10000"},
        {"infinite spins per 1000 yen", [](M&, S& s) { s.spinsPer1000Yen = inf; },
         "shop.spinsPer1000Yen: inf is not a number from 1 to 10000"},
        {"a long number quoted short", [](M&, S& s) { s.spinsPer1000Yen = 123456789.123456789; },
         "shop.spinsPer1000Yen: 123456789.12345679 is not a number from 1 to 10000"},
        {"own balls above all", [](M&, S& s) { s.ownBallShare = 1.5; },
         "shop.ownBallShare: 1.5 is not a number from 0 to 1"},
        {"a loss limit of nothing", [](M&, S& s) { s.playEnd = PlayEnd::atLossLimit; },
         "shop.lossLimitYen: 0 is not a number from 1 to 100000000"},
        {"a loss limit only kept for another end", [](M&, S& s) { s.lossLimitYen = -5; },
         std::nullopt},
        {"part of a ball for 1000 yen", [](M&, S& s) { s.wholeBallsPer1000Yen = 2.5; },
         "shop.wholeBallsPer1000Yen: 2.5 is not a whole number from 1 to 100000"},
        // How the states follow one another.
        {"a state never reached",
         [](M& m, S&) {
             MachineState held = m.states[0];
             held.name = u8"残保留";
             held.end = StateEnd::afterSpins;
             held.endsAfter = 4;
             held.hits = {{1.0, 450, 1, 0}};
             m.states.push_back(held);
         },
         u8"states[4]: 残保留 is never reached from normal play"},
        {"a kakuhen never left",
         [](M& m, S&) {
             m.states[1].end = StateEnd::never;
             m.states[1].events = {{0.01, 10, 1}};
         },
         "states[1]: ST is never left: it does not end, and every hit and event leads back to it"},
        {"an ST that always hits is never left", [](M& m, S&) { m.states[1].odds = 1; },
         "states[1]: ST is never left: it does not end, and every hit and event leads back to it"},
        {"two states that lead only to each other",
         [](M& m, S&) {
             withoutYuTime(m);
             m.states[1].end = StateEnd::never;
             m.states[1].hits = {{0.8, 1400, 2, 0}, {0.2, 450, 1, 0}};
             m.states[2].end = StateEnd::never;
             m.states[2].hits = {{1.0, 1400, 1, 0}};
         },
         u8"states[1]: from ST the machine never comes back to normal play"},
        {"the 遊タイム ends a 時短 that would not end",
         [](M& m, S&) {
             m.states[2].end = StateEnd::never;
             m.states[2].hits = {{1.0, 1400, 2, 0}};
         },
         std::nullopt},
        {"a 時短 of three hits",
         [](M& m, S&) {
             m.states[2].end = StateEnd::afterHits;
             m.states[2].endsAfter = 3;
             m.states[2].hits = {{0.9, 300, 2, 0}, {0.1, 1400, 1, 0}};
         },
         std::nullopt},
        {"a 時短 of hits that are never its own",
         [](M& m, S&) {
             withoutYuTime(m);
             m.states[1].hits = {{1.0, 1400, 2, 0}};
             m.states[1].end = StateEnd::never;
             m.states[2].end = StateEnd::afterHits;
             m.states[2].endsAfter = 3;
             m.states[2].hits = {{1.0, 1400, 1, 0}};
         },
         u8"states[1]: from ST the machine never comes back to normal play"},
        // How long a chain lasts.
        {"an ST left once in e^362 stays", [](M& m, S&) { m = longSt({8701}, {1.0}); },
         "states[1]: a chain that enters ST 8701 lasts 2.97e+157 hits more on average; at most "
         "10000 can be played"},
        {"an ST of 1000 and 8701 spins, left once in e^41.7 stays",
         [](M& m, S&) {
             m = longSt({1000, 8701}, {0.8, 0.2});
         },
         "states[1]: a chain that enters ST 1000 lasts 1.57e+18 hits more on average; at most "
         "10000 can be played"},
        {"an ST of 100 spins at 1/24.5", [](M& m, S&) { m = longSt({100}, {1.0}); }, std::nullopt},
        {"a kakuhen of few hits and many spins",
         [](M& m, S&) {
             withoutYuTime(m);
             m.states[1].odds = 100'000;
             m.states[1].end = StateEnd::never;
             m.states[1].hits = {{0.999, 1400, 1, 0}, {0.001, 450, 0, 0}};
         },
         "states[1]: a chain that enters ST lasts 100000000 spins more on average; at most "
         "10000000 can be played"},
        {"a 時短 of hits that always stay",
         [](M& m, S&) {
             withoutYuTime(m);
             m.states[2].end = StateEnd::afterHits;
             m.states[2].endsAfter = 100'000;
             m.states[2].hits = {{1.0, 300, 2, 0}};
         },
         u8"states[2]: a chain that enters 時短 lasts 100000 hits more on average; at most 10000 "
         "can be played"},
    };
}

TEST(MachineFault, EachFaultIsFoundWithItsFieldAndTheRange) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.label);
        StateMachine machine = stMachine();
        ShopTerms terms = shop();
        c.change(machine, terms);
        const std::optional<MachineFault> fault = findMachineFault(machine, terms);
        if (!c.message) {
            EXPECT_FALSE(fault) << fault->message();
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->message(), *c.message);
        EXPECT_EQ(fault->field, c.message->substr(0, c.message->find(": ")));
    }
}

// Spins count towards the 遊タイム at the normal odds only, with the support only if the rule
// counts those.
TEST(StateMachine, SpinsCountTowardsTheYuTimeAtTheNormalOddsOnly) {
    struct Case {
        std::size_t state;
        bool countsSupportSpins;
        bool counts;
    };
    const std::vector<Case> cases{
        {0, true, true},   {0, false, true}, {1, true, false},
        {1, false, false}, {2, true, true},  {2, false, false},
    };
    for (const Case& c : cases) {
        StateMachine machine = stMachine();
        machine.yuTime->countsSupportSpins = c.countsSupportSpins;
        EXPECT_EQ(machine.countsTowardsYuTime(machine.states[c.state]), c.counts)
            << c.state << " " << c.countsSupportSpins;
        machine.yuTime.reset();
        EXPECT_FALSE(machine.countsTowardsYuTime(machine.states[c.state])) << c.state;
    }
    EXPECT_EQ(stMachine().states[1].hitChance(), 1 / 74.5);
}

TEST(MachineFault, NumbersAndTextsAreQuotedShortAndExact) {
    const std::vector<std::pair<double, std::string>> numbers{
        {2.3, "2.3"},       {100'000, "100000"}, {1e-300, "1e-300"},
        {-0.001, "-0.001"}, {1e21, "1e+21"},     {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"}, {-inf, "-inf"},
    };
    for (const auto& [number, text] : numbers)
        EXPECT_EQ(numberShown(number), text);
    EXPECT_EQ(textShown(std::string(40, 'a')), std::string(40, 'a'));
    EXPECT_EQ(textShown(std::string(41, 'a')), std::string(37, 'a') + "...");
    // 13 characters of three bytes: the cut falls inside the thirteenth.
    std::string wide;
    for (int i = 0; i < 14; ++i)
        wide += u8"確";
    EXPECT_EQ(textShown(wide), wide.substr(0, 36) + "...");
}

} // namespace
} // namespace quilbo
