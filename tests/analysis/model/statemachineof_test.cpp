#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "analysis/machinefile/machinefile.h"
#include "analysis/model/machinefault.h"
#include "analysis/model/statemachineof.h"
#include "fakes/tablemachines.h"

namespace quilbo {
namespace {

using testing::jitan;
using testing::kakuhen;
using testing::normal;
using testing::st;

TableMachine preset(const std::string& file) {
    std::ifstream in(std::string(QUILBO_MACHINES_DIR) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    MachineFileResult read = readMachineFile(text.str());
    if (auto* error = std::get_if<MachineFileError>(&read))
        ADD_FAILURE() << file << ": " << error->message();
    return std::holds_alternative<TableMachine>(read) ? std::get<TableMachine>(read)
                                                      : TableMachine{};
}

TableMachine optionsMachine(float buyPrice, std::int16_t spinsPer1000Yen) {
    SettingsRecord settings;
    settings.buyPrice = buyPrice;
    settings.spinsPer1000Yen = spinsPer1000Yen;
    return tableMachineFor(settings);
}

// A machine with two lengths of ST and of 時短, a row that never happens and a 遊タイム
// that counts only spins without the support.
TableMachine severalLengths() {
    return testing::tableMachine(
        "SeveralLengths", 199.8, 49.9,
        {{0.5, 450, st, 100}, {0.3, 450, jitan, 50}, {0.2, 450, jitan, 20}, {0.0, 450, kakuhen, 0}},
        {{0.6, 1500, st, 100}, {0.3, 1500, st, 10}, {0.1, 450, normal, 0}},
        YuTime{300, 200, false});
}

struct ExpectedState {
    std::string name;
    std::string englishName;
    double odds = 0;
    bool support = false;
    std::int64_t endsAfter = 0; // 0: never ends
    std::vector<StateHit> hits;
};

struct ConversionCase {
    std::string label;
    TableMachine machine;
    std::vector<ExpectedState> states;
    std::optional<YuTimeRule> yuTime;
};

std::vector<ConversionCase> conversionCases() {
    std::vector<ConversionCase> cases;
    {
        const std::vector<StateHit> support{{0.4, 900, 1, 0}, {0.6, 300, 1, 0}};
        cases.push_back(
            {"light-with-yutime",
             preset("light-with-yutime.json"),
             {{u8"通常", "normal", 99.9, false, 0, {{0.3, 300, 1, 0}, {0.7, 300, 2, 0}}},
              {"ST", "ST", 39.0, true, 50, support},
              {u8"時短", "jitan", 99.9, true, 50, support},
              {u8"遊タイム", "yu-time", 99.9, true, 379, support}},
             YuTimeRule{250, 3, true}});
    }
    {
        const std::vector<StateHit> support{{0.65, 1500, 1, 0}, {0.35, 1500, 2, 0}};
        cases.push_back(
            {"loop-kakuhen",
             preset("loop-kakuhen.json"),
             {{u8"通常", "normal", 319.7, false, 0, {{0.5, 1500, 1, 0}, {0.5, 450, 2, 0}}},
              {u8"確変", "kakuhen", 39.9, true, 0, support},
              {u8"時短", "jitan", 319.7, true, 100, support}},
             std::nullopt});
    }
    {
        const std::vector<StateHit> support{{0.8, 1400, 1, 0}, {0.2, 450, 1, 0}};
        cases.push_back(
            {"st-with-jitan",
             preset("st-with-jitan.json"),
             {{u8"通常", "normal", 199.8, false, 0, {{0.5, 450, 1, 0}, {0.5, 450, 2, 0}}},
              {"ST", "ST", 74.5, true, 100, support},
              {u8"時短", "jitan", 199.8, true, 100, support}},
             std::nullopt});
    }
    {
        // ST 10, ST 100, 時短 20, 時短 50, 遊タイム; the row of no share leads nowhere.
        const std::vector<StateHit> support{{0.6, 1500, 2, 0}, {0.3, 1500, 1, 0}, {0.1, 450, 0, 0}};
        cases.push_back({"several-lengths",
                         severalLengths(),
                         {{u8"通常",
                           "normal",
                           199.8,
                           false,
                           0,
                           {{0.5, 450, 2, 0}, {0.3, 450, 4, 0}, {0.2, 450, 3, 0}}},
                          {"ST 10", "ST 10", 49.9, true, 10, support},
                          {"ST 100", "ST 100", 49.9, true, 100, support},
                          {u8"時短 20", "jitan 20", 199.8, true, 20, support},
                          {u8"時短 50", "jitan 50", 199.8, true, 50, support},
                          {u8"遊タイム", "yu-time", 199.8, true, 200, support}},
                         YuTimeRule{300, 5, false}});
    }
    {
        const TableMachine options = optionsMachine(4, 22);
        const double normalKakuhen = options.normalTable[0].share;
        const double supportKakuhen = options.supportTable[0].share;
        cases.push_back({"options",
                         options,
                         {{u8"通常",
                           "normal",
                           options.normalOdds,
                           false,
                           0,
                           {{normalKakuhen, 2100, 1, 0}, {1 - normalKakuhen, 2100, 0, 0}}},
                          {u8"確変",
                           "kakuhen",
                           options.supportOdds,
                           true,
                           0,
                           {{supportKakuhen, 2100, 1, 0}, {1 - supportKakuhen, 2100, 0, 0}}}},
                         std::nullopt});
    }
    return cases;
}

TEST(StateMachineOf, EachModeAndLengthBecomesItsState) {
    for (const ConversionCase& c : conversionCases()) {
        SCOPED_TRACE(c.label);
        const StateMachine converted = stateMachineOf(c.machine);
        EXPECT_EQ(converted.name, c.machine.name);
        EXPECT_EQ(converted.normalSpinsPerHour, c.machine.normalSpinsPerHour);
        EXPECT_EQ(converted.supportSpinsPerHour, c.machine.supportSpinsPerHour);
        ASSERT_EQ(converted.states.size(), c.states.size());
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            SCOPED_TRACE(c.states[i].englishName);
            const MachineState& state = converted.states[i];
            const ExpectedState& expected = c.states[i];
            EXPECT_EQ(state.name, expected.name);
            EXPECT_EQ(state.englishName, expected.englishName);
            EXPECT_EQ(state.odds, expected.odds);
            EXPECT_EQ(state.support, expected.support);
            EXPECT_EQ(state.ballsPerSpin, expected.support ? c.machine.supportBallsPerSpin : 0.0);
            EXPECT_EQ(state.spinsPerHour, 0);
            EXPECT_EQ(state.end, expected.endsAfter > 0 ? StateEnd::afterSpins : StateEnd::never);
            EXPECT_EQ(state.endsAfter, expected.endsAfter);
            EXPECT_EQ(state.endsIn, 0);
            EXPECT_TRUE(state.events.empty());
            ASSERT_EQ(state.hits.size(), expected.hits.size());
            for (std::size_t j = 0; j < expected.hits.size(); ++j) {
                EXPECT_EQ(state.hits[j].share, expected.hits[j].share) << j;
                EXPECT_EQ(state.hits[j].balls, expected.hits[j].balls) << j;
                EXPECT_EQ(state.hits[j].next, expected.hits[j].next) << j;
                EXPECT_EQ(state.hits[j].seconds, 0.0) << j;
            }
        }
        ASSERT_EQ(converted.yuTime.has_value(), c.yuTime.has_value());
        if (c.yuTime) {
            EXPECT_EQ(converted.yuTime->after, c.yuTime->after);
            EXPECT_EQ(converted.yuTime->state, c.yuTime->state);
            EXPECT_EQ(converted.yuTime->countsSupportSpins, c.yuTime->countsSupportSpins);
        }
    }
}

// The shop keeps the machine's balls per 1000 yen and per normal spin to the last bit, with
// the spins per 1000 yen a user would write where one gives them back.
TEST(StateMachineOf, TheShopGivesBackTheBallsOfEveryNormalSpin) {
    struct Case {
        std::string label;
        TableMachine machine;
        double spinsPer1000Yen;
        double wholeBallsPer1000Yen;
    };
    const std::vector<Case> cases{
        {"light-with-yutime", preset("light-with-yutime.json"), 17, 0},
        {"st-with-jitan", preset("st-with-jitan.json"), 18, 0},
        // 250 balls at 11 a spin; 333 whole balls at 15 a spin.
        {"options", optionsMachine(4, 22), 250.0 / 11, 0},
        {"options at 3 yen", optionsMachine(3, 22), 333.0 / 15, 333},
        {"options at 7 yen", optionsMachine(7, 13), 142.0 / 10, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ShopTerms shop = shopTermsOf(c.machine);
        EXPECT_EQ(shop.buyPrice, c.machine.shop.buyPrice);
        EXPECT_EQ(shop.sellPrice, c.machine.shop.sellPrice);
        EXPECT_EQ(shop.ownBallShare, c.machine.shop.ownBallShare);
        EXPECT_EQ(shop.playEnd, PlayEnd::afterHours);
        EXPECT_EQ(shop.wholeBallsPer1000Yen, c.wholeBallsPer1000Yen);
        EXPECT_EQ(shop.ballsPer1000Yen(), c.machine.ballsPer1000Yen);
        EXPECT_EQ(shop.ballsPerNormalSpin(), c.machine.normalBallsPerSpin);
        EXPECT_NEAR(shop.spinsPer1000Yen, c.spinsPer1000Yen, 1e-12 * c.spinsPer1000Yen);
    }
}

// Every machine of today converts to one the model's checks let through.
TEST(StateMachineOf, EveryMachineOfTodayPassesTheChecks) {
    std::vector<TableMachine> machines = testing::machinesOfEveryType();
    for (const ConversionCase& c : conversionCases())
        machines.push_back(c.machine);
    machines.push_back(optionsMachine(3, 22));
    for (const TableMachine& machine : machines) {
        const std::optional<MachineFault> fault =
            findMachineFault(stateMachineOf(machine), shopTermsOf(machine));
        EXPECT_FALSE(fault) << machine.name << ": " << fault->message();
    }
}

} // namespace
} // namespace quilbo
