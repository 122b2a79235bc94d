#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/machinefile/machinefile.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "fakes/presetfiles.h"
#include "shortvalue.h"

namespace quilbo {
namespace {

const std::string example = R"({ "schema": "quilbo-machine/1", "name": "ST 1/199, 100 spins",
  "odds": { "normal": 199.8, "support": 74.5 },
  "normalTable":  [ { "share": 0.5, "balls": 450, "next": "st", "spins": 100 },
                    { "share": 0.5, "balls": 450, "next": "jitan", "spins": 100 } ],
  "supportTable": [ { "share": 0.8, "balls": 1400, "next": "st", "spins": 100 },
                    { "share": 0.2, "balls": 450, "next": "st", "spins": 100 } ],
  "supportBallsPerSpin": -0.3, "spinsPer1000Yen": 18.0, "spinsPerHour": { "normal": 230, "support": 600 },
  "yuTime": { "after": 500, "spins": 700 },
  "shop": { "buyPrice": 4, "sellPrice": 3.57, "ownBallShare": 0.5 } })";

std::string changed(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(MachineFile, ReadsTheExampleMachine) {
    const MachineFileResult result = readMachineFile(example);
    ASSERT_TRUE(std::holds_alternative<TableMachine>(result))
        << std::get<MachineFileError>(result).message();
    const TableMachine& machine = std::get<TableMachine>(result);
    EXPECT_EQ(machine.name, "ST 1/199, 100 spins");
    EXPECT_EQ(machine.normalOdds, 199.8);
    EXPECT_EQ(machine.supportOdds, 74.5);
    ASSERT_EQ(machine.normalTable.size(), 2U);
    EXPECT_EQ(machine.normalTable[1].next, MachineMode::jitan);
    EXPECT_EQ(machine.normalTable[1].spins, 100);
    EXPECT_EQ(machine.supportTable[0].balls, 1400);
    EXPECT_EQ(machine.supportBallsPerSpin, -0.3);
    EXPECT_DOUBLE_EQ(machine.normalBallsPerSpin, 250.0 / 18.0);
    EXPECT_DOUBLE_EQ(machine.spinsPer1000Yen(), 18.0);
    EXPECT_EQ(machine.normalSpinsPerHour, 230);
    EXPECT_EQ(machine.supportSpinsPerHour, 600);
    ASSERT_TRUE(machine.yuTime);
    EXPECT_EQ(machine.yuTime->after, 500);
    EXPECT_EQ(machine.yuTime->spins, 700);
    EXPECT_TRUE(machine.yuTime->countsJitan);
    EXPECT_EQ(machine.shop.sellPrice, 3.57);
    EXPECT_EQ(machine.shop.ownBallShare, 0.5);
}

TEST(MachineFile, TakesTheSellPriceAsBallsPer100Yen) {
    const MachineFileResult result =
        readMachineFile(changed(example, R"("sellPrice": 3.57)", R"("ballsPer100Yen": 28)"));
    ASSERT_TRUE(std::holds_alternative<TableMachine>(result));
    EXPECT_DOUBLE_EQ(std::get<TableMachine>(result).shop.sellPrice, 100.0 / 28);
}

TEST(MachineFile, TakesA遊タイムThatCountsOnlySpinsWithoutTheSupport) {
    const MachineFileResult result = readMachineFile(
        changed(example, R"("spins": 700 })", R"("spins": 700, "countsJitan": false })"));
    ASSERT_TRUE(std::holds_alternative<TableMachine>(result))
        << std::get<MachineFileError>(result).message();
    EXPECT_FALSE(std::get<TableMachine>(result).yuTime->countsJitan);
}

// A file of version 1 is written again as states: its numbers as given, its spins per 1000 yen
// too, which the machine holds only as the balls a spin costs.
TEST(MachineFile, WritesAsStatesWithItsNumbersAsGiven) {
    struct Case {
        const char* spins;
        const char* buyPrice;
    };
    for (const Case& given : std::vector<Case>{{"18", "4"},
                                               {"17.3", "4"},
                                               {"2.3", "4"},
                                               {"23.7", "1"},
                                               {"19.9", "2.5"},
                                               {"1234.56", "0.37"}}) {
        const std::string text =
            changed(changed(example, R"("spinsPer1000Yen": 18.0)",
                            std::string(R"("spinsPer1000Yen": )") + given.spins),
                    R"("buyPrice": 4)", std::string(R"("buyPrice": )") + given.buyPrice);
        const TableMachine machine = std::get<TableMachine>(readMachineFile(text));
        const std::string written =
            stateMachineFileText({stateMachineOf(machine), shopTermsOf(machine)});
        for (const std::string& part :
             {std::string(R"("spinsPer1000Yen": )") + given.spins + ",",
              std::string(R"("buyPrice": )") + given.buyPrice + ",",
              std::string(R"("odds": 199.8,)"), std::string(R"("balls": 1400,)"),
              std::string(R"("share": 0.2,)"), std::string(R"("after": 500,)")})
            EXPECT_NE(written.find(part), std::string::npos) << part << " in\n" << written;
        EXPECT_EQ(written.find(".0,"), std::string::npos) << written;
        const auto again = readStateMachineFile(written);
        ASSERT_TRUE(std::holds_alternative<MachineDocument>(again))
            << std::get<MachineFileError>(again).message();
        EXPECT_EQ(std::get<MachineDocument>(again).shop.ballsPerNormalSpin(),
                  machine.normalBallsPerSpin)
            << given.spins;
    }
}

struct BadFile {
    std::string what;
    std::string text;
    std::string field;
    std::string problem; // a part of it
};

TEST(MachineFile, RefusesABadFileNamingTheField) {
    const std::vector<BadFile> cases{
        {"not JSON", "{ \"schema\": ", "", "not JSON"},
        {"not UTF-8", changed(example, "ST 1/199", "ST \xff"), "", "not JSON"},
        {"no object", "[1, 2]", "", "is not an object"},
        {"a number beyond a double", changed(example, "199.8", "1e999"), "", "not JSON"},
        {"wrong schema", changed(example, "quilbo-machine/1", "quilbo-machine/2"), "schema",
         "is not \"quilbo-machine/1\""},
        {"shares short of 1", changed(example, R"("share": 0.2)", R"("share": 0.1)"),
         "supportTable", "add up to 0.9"},
        {"negative spins",
         changed(example, R"("next": "jitan", "spins": 100)", R"("next": "jitan", "spins": -5)"),
         "normalTable[1].spins", "-5 is not a whole number from 1 to 100000"},
        {"fractional spins", changed(example, R"("after": 500)", R"("after": 500.5)"),
         "yuTime.after", "is not a whole number"},
        {"a count of the 遊タイム as a number",
         changed(example, R"("spins": 700 })", R"("spins": 700, "countsJitan": 1 })"),
         "yuTime.countsJitan", "1 is not true or false"},
        {"kakuhen never left",
         changed(changed(example, R"("share": 0.8, "balls": 1400, "next": "st", "spins": 100)",
                         R"("share": 0.8, "balls": 1400, "next": "kakuhen")"),
                 R"("share": 0.2, "balls": 450, "next": "st", "spins": 100)",
                 R"("share": 0.2, "balls": 450, "next": "kakuhen")"),
         "supportTable", "never left"},
        {"an ST that always hits again", changed(example, R"("support": 74.5)", R"("support": 1)"),
         "supportTable", "ST is never left"},
        {"an ST that all but always hits again",
         changed(example, R"("support": 74.5)", R"("support": 10)"), "supportTable",
         "a chain that enters ST lasts 37648 hits more on average"},
        // Continued with 1 - e^-41.7 and 1 - e^-362: so close to 1 that 1 - continuation in
        // doubles is 0, and a sum of the chain's length that way comes out at any value.
        {"a chain that almost never ends",
         changed(changed(changed(example, R"("support": 74.5)", R"("support": 24.5)"),
                         R"("share": 0.8, "balls": 1400, "next": "st", "spins": 100)",
                         R"("share": 0.8, "balls": 1400, "next": "st", "spins": 1000)"),
                 R"("share": 0.2, "balls": 450, "next": "st", "spins": 100)",
                 R"("share": 0.2, "balls": 450, "next": "st", "spins": 8701)"),
         "supportTable",
         "a chain that enters ST 1000 lasts 1.57e+18 hits more on average; at most 10000 can be "
         "played"},
        // Left once in 3^100000 stays: beyond what a double holds.
        {"a chain that lasts beyond any double",
         changed(changed(changed(example, R"("support": 74.5)", R"("support": 1.5)"),
                         R"("share": 0.8, "balls": 1400, "next": "st", "spins": 100)",
                         R"("share": 0.8, "balls": 1400, "next": "st", "spins": 100000)"),
                 R"("share": 0.2, "balls": 450, "next": "st", "spins": 100)",
                 R"("share": 0.2, "balls": 450, "next": "st", "spins": 100000)"),
         "supportTable", "a chain that enters ST 100 lasts 1.33e+47712 hits more"},
        {"missing odds", changed(example, R"(, "support": 74.5)", ""), "odds.support",
         "is missing"},
        {"unknown field", changed(example, R"("normal": 230,)", R"("normal": 230, "turbo": 1,)"),
         "spinsPerHour.turbo", "is not a field here"},
        {"spins on kakuhen",
         changed(example, R"("next": "st", "spins": 100 },)",
                 R"("next": "kakuhen", "spins": 100 },)"),
         "normalTable[0].spins", "only st and jitan"},
        {"unknown mode", changed(example, R"("next": "jitan")", R"("next": "turbo")"),
         "normalTable[1].next", "is not one of normal, kakuhen, st, jitan"},
        {"odds below 1", changed(example, R"("normal": 199.8)", R"("normal": 0.5)"), "odds.normal",
         "0.5 is not a number from 1"},
        {"share as text", changed(example, R"("share": 0.8)", R"("share": "0.8")"),
         "supportTable[0].share", "is not a number"},
        {"both sell prices",
         changed(example, R"("sellPrice": 3.57)", R"("sellPrice": 3.57, "ballsPer100Yen": 28)"),
         "shop.sellPrice", "either sellPrice or ballsPer100Yen"},
        {"empty table",
         changed(changed(example, R"({ "share": 0.8, "balls": 1400, "next": "st", "spins": 100 },)",
                         ""),
                 R"({ "share": 0.2, "balls": 450, "next": "st", "spins": 100 })", ""),
         "supportTable", "is not a list of 1 to 32 hits"},
        {"a repeated key",
         changed(example, R"("name": "ST 1/199, 100 spins",)",
                 R"("name": "ST 1/199, 100 spins", "name": "other",)"),
         "name", "is given more than once"},
        {"a repeated key in a row",
         changed(example, R"({ "share": 0.5, "balls": 450, "next": "jitan")",
                 R"({ "share": 0.5, "balls": 450, "balls": 900, "next": "jitan")"),
         "normalTable[1].balls", "is given more than once"},
        {"a repeated key in the shop",
         changed(example, R"("buyPrice": 4,)", R"("buyPrice": 4, "buyPrice": 1,)"), "shop.buyPrice",
         "is given more than once"},
        {"a NUL in the name", changed(example, "ST 1/199", R"(ST\u0000 1/199)"), "name",
         "holds a control character"},
        {"a tab in the name", changed(example, "ST 1/199", R"(ST\t1/199)"), "name",
         "holds a control character"},
        {"a C1 control in the name", changed(example, "ST 1/199", R"(ST\u0085 1/199)"), "name",
         "holds a control character"},
        {"tiny spins per 1000 yen",
         changed(example, R"("spinsPer1000Yen": 18.0)", R"("spinsPer1000Yen": 1e-300)"),
         "spinsPer1000Yen", "1e-300 is not a number from 1 to 10000"},
        {"tiny buy price", changed(example, R"("buyPrice": 4)", R"("buyPrice": 1e-300)"),
         "shop.buyPrice", "1e-300 is not a number from 0.01 to 1000"},
        {"tiny sell price", changed(example, R"("sellPrice": 3.57)", R"("sellPrice": 1e-300)"),
         "shop.sellPrice", "1e-300 is not a number from 0.001 to 1000"},
        {"a number of 309 digits",
         changed(example, R"("spinsPer1000Yen": 18.0)",
                 R"("spinsPer1000Yen": 1)" + std::string(308, '0')),
         "spinsPer1000Yen", "1e+308 is not a number from 1 to 10000"},
        {"shares a little above 1", changed(example, R"("share": 0.2)", R"("share": 0.200000002)"),
         "supportTable", "add up to 1.000000002, not 1"},
        {"own-ball share above 1",
         changed(example, R"("ownBallShare": 0.5)", R"("ownBallShare": 2)"), "shop.ownBallShare",
         "2 is not a number from 0 to 1"},
    };
    for (const BadFile& bad : cases) {
        const MachineFileResult result = readMachineFile(bad.text);
        ASSERT_TRUE(std::holds_alternative<MachineFileError>(result)) << bad.what;
        const MachineFileError& error = std::get<MachineFileError>(result);
        EXPECT_EQ(error.field, bad.field) << bad.what << ": " << error.message();
        EXPECT_NE(error.problem.find(bad.problem), std::string::npos)
            << bad.what << ": " << error.message();
    }
}

TEST(MachineFile, ShowsAtMostFortyCharactersOfAValue) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"spinsPer1000Yen", changed(example, R"("spinsPer1000Yen": 18.0)",
                                    R"("spinsPer1000Yen": 1)" + std::string(308, '0'))},
        {"normalTable[1].next",
         changed(example, R"("next": "jitan")", R"("next": ")" + std::string(300, 'x') + "\"")},
        {"yuTime.after",
         changed(example, R"("after": 500)", R"("after": 0.)" + std::string(300, '1'))},
    };
    for (const auto& [field, text] : cases)
        testing::expectShortValue(readMachineFile(text), field);
}

TEST(MachineFile, TakesSharesWithinOneBillionthOfOne) {
    const std::string text = changed(example, R"("share": 0.2)", R"("share": 0.2000000005)");
    const MachineFileResult result = readMachineFile(text);
    EXPECT_TRUE(std::holds_alternative<TableMachine>(result))
        << std::get<MachineFileError>(result).message();
}

TEST(MachineFile, EveryPresetReads) {
    int presets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR)) {
        const MachineFileResult result = readMachineFile(testing::fileText(entry.path()));
        EXPECT_TRUE(std::holds_alternative<TableMachine>(result))
            << entry.path().filename() << ": " << std::get<MachineFileError>(result).message();
        ++presets;
    }
    EXPECT_GE(presets, 3);
}

} // namespace
} // namespace quilbo
