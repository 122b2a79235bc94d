#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/machinefile/machinefile.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/model/statemachineof.h"
#include "fakes/presetfiles.h"
#include "settings/settings.h"
#include "shortvalue.h"

namespace quilbo {
namespace {

using testing::fileText;

const std::string example = R"({ "schema": "quilbo-machine/2",
  "name": "ST 1/199.8 と時短", "englishName": "ST 1/199.8 with jitan",
  "spinsPerHour": { "normal": 230, "support": 600 },
  "states": [
    { "name": "通常", "englishName": "normal", "odds": 199.8, "support": false,
      "hits": [ { "share": 0.5, "balls": 450, "next": "ST", "seconds": 40 },
                { "share": 0.5, "balls": 450, "next": "時短" } ] },
    { "name": "ST", "englishName": "ST", "odds": 74.5, "support": true, "ballsPerSpin": -0.3,
      "end": { "afterSpins": 100, "endsIn": "残保留" },
      "hits": [ { "share": 0.8, "balls": 1400, "next": "ST", "seconds": 75 },
                { "share": 0.2, "balls": 450, "next": "ST" } ] },
    { "name": "時短", "englishName": "jitan", "odds": 199.8, "support": true, "ballsPerSpin": 0.1,
      "spinsPerHour": 620, "end": { "afterSpins": 100, "endsIn": "通常" },
      "hits": [ { "share": 1, "balls": 450, "next": "ST" } ] },
    { "name": "残保留", "englishName": "held spins", "odds": 199.8, "support": false,
      "end": { "afterSpins": 4, "endsIn": "通常" },
      "hits": [ { "share": 1, "balls": 1400, "next": "ST" } ],
      "events": [ { "chance": 0.01, "balls": 10, "next": "残保留" } ] },
    { "name": "遊タイム", "englishName": "yu-time", "odds": 199.8, "support": true, "ballsPerSpin": 0,
      "end": { "afterHits": 1, "endsIn": "通常" },
      "hits": [ { "share": 1, "balls": 450, "next": "ST" } ] } ],
  "yuTime": { "after": 500, "state": "遊タイム", "countsSupportSpins": true },
  "shop": { "buyPrice": 4, "ballsPer100Yen": 28, "spinsPer1000Yen": 18, "ownBallShare": 0.5,
            "playEnd": "hours" } })";

std::string changed(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Every field of two machines and their shops, named where they differ.
void expectSameDocument(const MachineDocument& got, const MachineDocument& want,
                        const std::string& what) {
    SCOPED_TRACE(what);
    const StateMachine& a = got.machine;
    const StateMachine& b = want.machine;
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.englishName, b.englishName);
    EXPECT_EQ(a.normalSpinsPerHour, b.normalSpinsPerHour);
    EXPECT_EQ(a.supportSpinsPerHour, b.supportSpinsPerHour);
    ASSERT_EQ(a.yuTime.has_value(), b.yuTime.has_value());
    if (a.yuTime) {
        EXPECT_EQ(a.yuTime->after, b.yuTime->after);
        EXPECT_EQ(a.yuTime->state, b.yuTime->state);
        EXPECT_EQ(a.yuTime->countsSupportSpins, b.yuTime->countsSupportSpins);
    }
    ASSERT_EQ(a.states.size(), b.states.size());
    for (std::size_t i = 0; i < a.states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        const MachineState& s = a.states[i];
        const MachineState& t = b.states[i];
        EXPECT_EQ(s.name, t.name);
        EXPECT_EQ(s.englishName, t.englishName);
        EXPECT_EQ(s.odds, t.odds);
        EXPECT_EQ(s.support, t.support);
        EXPECT_EQ(s.ballsPerSpin, t.ballsPerSpin);
        EXPECT_EQ(s.spinsPerHour, t.spinsPerHour);
        EXPECT_EQ(s.end, t.end);
        EXPECT_EQ(s.endsAfter, t.endsAfter);
        EXPECT_EQ(s.endsIn, t.endsIn);
        ASSERT_EQ(s.hits.size(), t.hits.size());
        for (std::size_t h = 0; h < s.hits.size(); ++h) {
            EXPECT_EQ(s.hits[h].share, t.hits[h].share) << "hit " << h;
            EXPECT_EQ(s.hits[h].balls, t.hits[h].balls) << "hit " << h;
            EXPECT_EQ(s.hits[h].next, t.hits[h].next) << "hit " << h;
            EXPECT_EQ(s.hits[h].seconds, t.hits[h].seconds) << "hit " << h;
        }
        ASSERT_EQ(s.events.size(), t.events.size());
        for (std::size_t e = 0; e < s.events.size(); ++e) {
            EXPECT_EQ(s.events[e].chance, t.events[e].chance) << "event " << e;
            EXPECT_EQ(s.events[e].balls, t.events[e].balls) << "event " << e;
            EXPECT_EQ(s.events[e].next, t.events[e].next) << "event " << e;
        }
    }
    EXPECT_EQ(got.shop.buyPrice, want.shop.buyPrice);
    EXPECT_EQ(got.shop.sellPrice, want.shop.sellPrice);
    EXPECT_EQ(got.shop.spinsPer1000Yen, want.shop.spinsPer1000Yen);
    EXPECT_EQ(got.shop.ownBallShare, want.shop.ownBallShare);
    EXPECT_EQ(got.shop.playEnd, want.shop.playEnd);
    EXPECT_EQ(got.shop.lossLimitYen, want.shop.lossLimitYen);
}

MachineDocument read(const std::string& text) {
    StateMachineFileResult result = readStateMachineFile(text);
    if (const auto* error = std::get_if<MachineFileError>(&result)) {
        ADD_FAILURE() << error->message() << " in\n" << text;
        return {};
    }
    return std::get<MachineDocument>(std::move(result));
}

TEST(StateMachineFile, ReadsTheExampleMachine) {
    const MachineDocument document = read(example);
    const StateMachine& machine = document.machine;
    EXPECT_EQ(machine.englishName, "ST 1/199.8 with jitan");
    EXPECT_EQ(machine.normalSpinsPerHour, 230);
    ASSERT_EQ(machine.states.size(), 5U);
    const MachineState& st = machine.states[1];
    EXPECT_EQ(st.odds, 74.5);
    EXPECT_TRUE(st.support);
    EXPECT_EQ(st.ballsPerSpin, -0.3);
    EXPECT_EQ(st.end, StateEnd::afterSpins);
    EXPECT_EQ(st.endsAfter, 100);
    EXPECT_EQ(st.endsIn, 3);
    EXPECT_EQ(st.hits[0].seconds, 75);
    EXPECT_EQ(st.hits[1].seconds, 0);
    EXPECT_EQ(machine.states[0].hits[1].next, 2);
    EXPECT_EQ(machine.states[2].spinsPerHour, 620);
    EXPECT_EQ(machine.states[0].spinsPerHour, 0);
    EXPECT_EQ(machine.states[3].events[0].next, 3);
    EXPECT_EQ(machine.states[3].events[0].chance, 0.01);
    EXPECT_EQ(machine.states[4].end, StateEnd::afterHits);
    EXPECT_EQ(machine.states[0].end, StateEnd::never);
    ASSERT_TRUE(machine.yuTime);
    EXPECT_EQ(machine.yuTime->state, 4);
    EXPECT_EQ(document.shop.sellPrice, 100.0 / 28);
    EXPECT_EQ(document.shop.spinsPer1000Yen, 18);
    EXPECT_EQ(document.shop.playEnd, PlayEnd::afterHours);
}

// A machine with every kind of field, made by hand: a 1種2種混合 RUSH with an upper RUSH that
// falls back, 小当たり, a 時短 of hits and a play that stops at a loss limit.
MachineDocument modernMachine() {
    MachineDocument document;
    StateMachine& machine = document.machine;
    machine.name = "1種2種混合 上位RUSH \"V\"";
    machine.englishName = "Mixed type with an upper RUSH";
    machine.normalSpinsPerHour = 240;
    machine.supportSpinsPerHour = 580;
    MachineState normal{"通常", "normal", 319.6, false, 0, 0, StateEnd::never, 0, 0, {}, {}};
    normal.hits = {{0.995, 300, 1, 30}, {0.005, 0, 2, 2.3}};
    normal.events = {{1.0 / 9999, 0, 1}};
    MachineState rush{"RUSH", "RUSH", 1.2, true, 0.05, 0, StateEnd::afterHits, 3, 0, {}, {}};
    rush.hits = {{0.7, 1500, 2, 62.5}, {0.3, 300, 1, 20}};
    MachineState upper{"上位RUSH",           "upper RUSH", 7.3, true, -2.3, 610,
                       StateEnd::afterSpins, 163,          0,   {},   {}};
    upper.hits = {{0.1, 3000, 2, 90}, {0.9, 1500, 2, 62.5}};
    upper.events = {{1.0 / 3, 9.7, 2}, {1e-3, 0, 0}};
    machine.states = {normal, rush, upper};
    machine.yuTime = YuTimeRule{959, 1, false};
    document.shop = {1, 100.0 / 112, 73.7, 0.35, PlayEnd::atLossLimit, 25000};
    return document;
}

TEST(StateMachineFile, WritesAMachineThatReadsBackTheSame) {
    std::vector<MachineDocument> documents{modernMachine(), read(example)};
    MachineDocument quitting = modernMachine();
    quitting.machine.yuTime.reset();
    quitting.shop.playEnd = PlayEnd::afterFirstChain;
    quitting.shop.lossLimitYen = 0;
    quitting.shop.sellPrice = 3.03;
    documents.push_back(quitting);
    for (const MachineDocument& document : documents) {
        const std::string written = stateMachineFileText(document);
        const MachineDocument again = read(written);
        expectSameDocument(again, document, written);
        EXPECT_EQ(stateMachineFileText(again), written);
    }
}

TEST(StateMachineFile, WritesNumbersAsAUserWouldGiveThem) {
    const std::string written = stateMachineFileText(modernMachine());
    for (const char* part :
         {R"("odds": 319.6,)", R"("ballsPerSpin": -2.3,)", R"("seconds": 2.3 })",
          R"("balls": 1500,)", R"("afterHits": 3,)", R"("ballsPer100Yen": 112,)",
          R"("spinsPer1000Yen": 73.7,)", R"("lossLimitYen": 25000)",
          R"("countsSupportSpins": false)", R"("name": "1種2種混合 上位RUSH \"V\"")",
          R"({ "share": 0.7, "balls": 1500, "next": "上位RUSH", "seconds": 62.5 })"})
        EXPECT_NE(written.find(part), std::string::npos) << part << " in\n" << written;
    EXPECT_EQ(written.find(".0,"), std::string::npos) << written;
    EXPECT_EQ(written.find(".0 "), std::string::npos) << written;
    // A sell price that balls per 100 yen cannot give as briefly stays as it is.
    MachineDocument document = modernMachine();
    document.shop.sellPrice = 3.57;
    EXPECT_NE(stateMachineFileText(document).find(R"("sellPrice": 3.57,)"), std::string::npos);
}

TEST(StateMachineFile, KeepsEveryFirstVersionMachineInTheSecond) {
    std::vector<std::pair<std::string, MachineDocument>> documents;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES_DIR)) {
        const std::string text = fileText(entry.path());
        const MachineDocument document = read(text);
        const auto first = readMachineFile(text);
        ASSERT_TRUE(std::holds_alternative<TableMachine>(first)) << entry.path();
        expectSameDocument(document,
                           {stateMachineOf(std::get<TableMachine>(first)),
                            shopTermsOf(std::get<TableMachine>(first))},
                           entry.path().filename().string() + " read as states");
        documents.emplace_back(entry.path().filename().string(), document);
    }
    EXPECT_GE(documents.size(), 3U);
    // The options' machine at a price that buys whole balls only, and at one that does not.
    for (const float buyPrice : {4.0F, 3.0F}) {
        SettingsRecord settings;
        settings.buyPrice = buyPrice;
        const TableMachine options = tableMachineFor(settings);
        documents.emplace_back("options at " + std::to_string(buyPrice),
                               MachineDocument{stateMachineOf(options), shopTermsOf(options)});
    }
    for (const auto& [name, document] : documents) {
        const std::string written = stateMachineFileText(document);
        EXPECT_NE(written.find(R"("schema": "quilbo-machine/2")"), std::string::npos) << name;
        expectSameDocument(read(written), document, name + " written as\n" + written);
    }
}

TEST(StateMachineFile, EveryPresetReadsAndWritesBackTheSame) {
    int presets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILBO_MACHINES2_DIR)) {
        const std::string name = entry.path().filename().string();
        const StateMachineFileResult result = readStateMachineFile(fileText(entry.path()));
        if (const auto* error = std::get_if<MachineFileError>(&result)) {
            ADD_FAILURE() << name << ": " << error->message();
            continue;
        }
        const auto& document = std::get<MachineDocument>(result);
        expectSameDocument(read(stateMachineFileText(document)), document, name);
        ++presets;
    }
    EXPECT_GE(presets, 11);
}

// Today's presets in the second version are their first version's machines under new names.
TEST(StateMachineFile, PresetsOfBothVersionsAreTheSameMachines) {
    for (const char* file : {"loop-kakuhen.json", "st-with-jitan.json", "light-with-yutime.json"}) {
        const auto first = readMachineFile(fileText(std::string(QUILBO_MACHINES_DIR) + "/" + file));
        ASSERT_TRUE(std::holds_alternative<TableMachine>(first)) << file;
        const MachineDocument second =
            read(fileText(std::string(QUILBO_MACHINES2_DIR) + "/" + file));
        MachineDocument converted{stateMachineOf(std::get<TableMachine>(first)),
                                  shopTermsOf(std::get<TableMachine>(first))};
        converted.machine.name = second.machine.name;
        converted.machine.englishName = second.machine.englishName;
        expectSameDocument(second, converted, file);
    }
}

TEST(StateMachineFile, ReadsTheExampleOfItsPage) {
    const std::string page = fileText(QUILBO_MACHINE_FILE_PAGE);
    const auto start = page.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const auto end = page.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    const MachineDocument document = read(page.substr(start + 8, end - start - 8));
    EXPECT_EQ(document.machine.states.size(), 3U);
}

struct BadFile {
    std::string what;
    std::string text;
    std::string message;
};

TEST(StateMachineFile, RefusesABadFileNamingTheFieldTheValueAndTheRange) {
    const std::string st = R"("name": "ST", "englishName": "ST", "odds": 74.5)";
    const std::string shop = R"("buyPrice": 4, "ballsPer100Yen": 28)";
    const std::vector<BadFile> cases{
        {"not JSON", R"({ "schema": )", "not JSON (at byte 13)"},
        {"wrong schema", changed(example, "quilbo-machine/2", "quilbo-machine/9"),
         R"(schema: "quilbo-machine/9" is not "quilbo-machine/2" or "quilbo-machine/1")"},
        {"a repeated key in a state", changed(example, st, st + R"(, "odds": 7)"),
         "states[1].odds: is given more than once"},
        {"a repeated key in a hit",
         changed(example, R"("balls": 1400, "next": "ST" })",
                 R"("balls": 1400, "next": "ST", "next": "通常" })"),
         "states[3].hits[0].next: is given more than once"},
        {"a repeated key in the shop", changed(example, shop, shop + R"(, "buyPrice": 1)"),
         "shop.buyPrice: is given more than once"},
        {"a NUL in a state's name",
         changed(example, R"("name": "通常")", R"("name": "通\u0000常")"),
         "states[0].name: holds a control character"},
        {"an escape in an English name",
         changed(example, R"("englishName": "jitan")", R"("englishName": "ji\u001btan")"),
         "states[2].englishName: holds a control character"},
        {"an empty name", changed(example, R"("name": "ST 1/199.8 と時短")", R"("name": "")"),
         "name: is not a text of 1 to 200 bytes"},
        {"an unknown field in a state",
         changed(example, R"("spinsPerHour": 620,)", R"("spinsPerHour": 620, "turbo": 1,)"),
         "states[2].turbo: is not a field here"},
        {"an unknown field of the file",
         changed(example, R"("yuTime": {)", R"("tenjou": 1, "yuTime": {)"),
         "tenjou: is not a field here"},
        {"an unknown state after a hit",
         changed(example, R"("next": "時短" })", R"("next": "時短X" })"),
         R"(states[0].hits[1].next: "時短X" is not the name of a state: 通常, ST, 時短, 残保留, 遊タイム)"},
        {"an unknown state to end in", changed(example, R"("endsIn": "残保留")", R"("endsIn": 3)"),
         "states[1].end.endsIn: 3 is not the name of a state: 通常, ST, 時短, 残保留, 遊タイム"},
        {"an unknown state for the 遊タイム",
         changed(example, R"("state": "遊タイム")", R"("state": "天井")"),
         R"(yuTime.state: "天井" is not the name of a state: 通常, ST, 時短, 残保留, 遊タイム)"},
        {"an unknown state after an event",
         changed(example, R"("balls": 10, "next": "残保留")", R"("balls": 10, "next": "")"),
         R"(states[3].events[0].next: "" is not the name of a state: 通常, ST, 時短, 残保留, 遊タイム)"},
        {"two states of one name",
         changed(example, R"("name": "時短", "englishName": "jitan")",
                 R"("name": "ST", "englishName": "jitan")"),
         R"(states[2].name: "ST" is the name of states[1] too)"},
        {"odds below 1", changed(example, R"("odds": 74.5)", R"("odds": 0.5)"),
         "states[1].odds: 0.5 is not a number from 1 to 100000"},
        {"tiny spins per 1000 yen",
         changed(example, R"("spinsPer1000Yen": 18)", R"("spinsPer1000Yen": 1e-300)"),
         "shop.spinsPer1000Yen: 1e-300 is not a number from 1 to 10000"},
        {"a number of 309 digits",
         changed(example, R"("spinsPer1000Yen": 18)",
                 R"("spinsPer1000Yen": 1)" + std::string(308, '0')),
         "shop.spinsPer1000Yen: 1e+308 is not a number from 1 to 10000"},
        {"tiny buy price", changed(example, R"("buyPrice": 4)", R"("buyPrice": 1e-300)"),
         "shop.buyPrice: 1e-300 is not a number from 0.01 to 1000"},
        {"huge balls per 100 yen",
         changed(example, R"("ballsPer100Yen": 28)", R"("ballsPer100Yen": 1e6)"),
         "shop.ballsPer100Yen: 1000000 is not a number from 0.1 to 100000"},
        {"both sell prices", changed(example, shop, shop + R"(, "sellPrice": 3.57)"),
         "shop.sellPrice: give either sellPrice or ballsPer100Yen"},
        {"balls a spin without the support",
         changed(example, R"("englishName": "normal", "odds": 199.8, "support": false)",
                 R"("englishName": "normal", "odds": 199.8, "support": false, "ballsPerSpin": 1)"),
         "states[0].ballsPerSpin: is for a state with the support: without it a spin costs what "
         "shop.spinsPer1000Yen makes it cost"},
        {"no balls a spin with the support", changed(example, R"(, "ballsPerSpin": -0.3)", ""),
         "states[1].ballsPerSpin: is missing"},
        {"support as a number",
         changed(example, R"("odds": 74.5, "support": true)", R"("odds": 74.5, "support": 1)"),
         "states[1].support: 1 is not true or false"},
        {"an end after spins and hits",
         changed(example, R"("afterSpins": 100, "endsIn": "残保留")",
                 R"("afterSpins": 100, "afterHits": 2, "endsIn": "残保留")"),
         "states[1].end: give either afterSpins or afterHits"},
        {"an end after no spins", changed(example, R"("afterSpins": 4)", R"("afterSpins": 0)"),
         "states[3].end.afterSpins: 0 is not a whole number from 1 to 100000"},
        {"an end after too many hits",
         changed(example, R"("afterHits": 1)", R"("afterHits": 100001)"),
         "states[4].end.afterHits: 100001 is not a whole number from 1 to 100000"},
        {"a state's spins an hour as a fraction",
         changed(example, R"("spinsPerHour": 620)", R"("spinsPerHour": 620.5)"),
         "states[2].spinsPerHour: 620.5 is not a whole number from 1 to 10000"},
        {"shares short of 1", changed(example, R"("share": 0.2)", R"("share": 0.1)"),
         "states[1].hits: the shares add up to 0.9, not 1"},
        {"shares a little above 1", changed(example, R"("share": 0.2)", R"("share": 0.200000002)"),
         "states[1].hits: the shares add up to 1.000000002, not 1"},
        {"no hits",
         changed(example, R"([ { "share": 1, "balls": 450, "next": "ST" } ] },
    { "name": "残保留")",
                 R"([] },
    { "name": "残保留")"),
         "states[2].hits: is not a list of 1 to 32 hits"},
        {"no states", changed(example, R"("states": [)", R"("states": [], "old": [)"),
         "states: is not a list of 1 to 64 states"},
        {"a state that is not an object", changed(example, R"("states": [)", R"("states": [ 7,)"),
         "states[0]: is not an object"},
        {"negative seconds of a hit", changed(example, R"("seconds": 40)", R"("seconds": -1)"),
         "states[0].hits[0].seconds: -1 is not a number from 0 to 3600"},
        {"an event's chance above 1", changed(example, R"("chance": 0.01)", R"("chance": 1.5)"),
         "states[3].events[0].chance: 1.5 is not a number from 0 to 1"},
        {"a 遊タイム after no spins", changed(example, R"("after": 500)", R"("after": 0)"),
         "yuTime.after: 0 is not a whole number from 1 to 100000"},
        {"a 遊タイム's count as a text",
         changed(example, R"("countsSupportSpins": true)", R"("countsSupportSpins": "yes")"),
         R"(yuTime.countsSupportSpins: "yes" is not true or false)"},
        {"an unknown end of play",
         changed(example, R"("playEnd": "hours")", R"("playEnd": "forever")"),
         R"(shop.playEnd: "forever" is not one of hours, firstChain, lossLimit)"},
        {"a loss limit without its yen",
         changed(example, R"("playEnd": "hours")", R"("playEnd": "lossLimit")"),
         "shop.lossLimitYen: is missing"},
        {"a loss limit of no yen",
         changed(example, R"("playEnd": "hours")", R"("playEnd": "lossLimit", "lossLimitYen": 0)"),
         "shop.lossLimitYen: 0 is not a number from 1 to 100000000"},
        {"a loss limit's yen for a play of hours",
         changed(example, R"("playEnd": "hours")", R"("playEnd": "hours", "lossLimitYen": 5000)"),
         "shop.lossLimitYen: is for a play that ends at a loss limit (playEnd lossLimit)"},
        {"no shop", changed(example, R"("shop")", R"("store")"), "shop: is missing"},
        // What only the machine as a whole shows.
        {"a hit of no share",
         changed(changed(example, R"("share": 0.8)", R"("share": 1)"), R"("share": 0.2)",
                 R"("share": 0)"),
         "states[1].hits[1].share: 0 is not a number above 0 and at most 1"},
        {"a spin that hits or moves more than always",
         changed(example, R"("chance": 0.01)", R"("chance": 0.999)"),
         "states[3].events: a hit's chance and the events' chances add up to "
         "1.0040050050050051, more than 1"},
        {"normal play with the support",
         changed(example, R"("englishName": "normal", "odds": 199.8, "support": false)",
                 R"("englishName": "normal", "odds": 199.8, "support": true, "ballsPerSpin": 0)"),
         "states[0].support: normal play, state 0, has the support on"},
        {"a 遊タイム into normal play",
         changed(example, R"("state": "遊タイム")", R"("state": "通常")"),
         R"(yuTime.state: "通常" is normal play, which the 遊タイム cannot enter)"},
        {"a state never reached",
         changed(example,
                 R"("yuTime": { "after": 500, "state": "遊タイム", "countsSupportSpins": true },)",
                 ""),
         "states[4]: 遊タイム is never reached from normal play"},
        {"a state never left",
         changed(changed(example, R"("endsIn": "通常" },
      "hits": [ { "share": 1, "balls": 450, "next": "ST" } ] },)",
                         R"("endsIn": "時短" },
      "hits": [ { "share": 1, "balls": 450, "next": "時短" } ] },)"),
                 R"("countsSupportSpins": true)", R"("countsSupportSpins": false)"),
         "states[2]: 時短 is never left: it does not end, and every hit and event leads back to "
         "it"},
        // Continued with 1 - e^-41.7: so close to 1 that 1 - continuation in doubles is 0.
        {"a chain that almost never ends",
         changed(changed(example, R"("odds": 74.5)", R"("odds": 24.5)"),
                 R"("afterSpins": 100, "endsIn": "残保留")",
                 R"("afterSpins": 1000, "endsIn": "残保留")"),
         "states[1]: a chain that enters ST lasts 1.25e+18 hits more on average; at most 10000 "
         "can be played"},
    };
    for (const BadFile& bad : cases) {
        const StateMachineFileResult result = readStateMachineFile(bad.text);
        ASSERT_TRUE(std::holds_alternative<MachineFileError>(result)) << bad.what;
        EXPECT_EQ(std::get<MachineFileError>(result).message(), bad.message) << bad.what;
    }
}

TEST(StateMachineFile, ShowsAtMostFortyBytesOfAValue) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"shop.spinsPer1000Yen", changed(example, R"("spinsPer1000Yen": 18)",
                                         R"("spinsPer1000Yen": 0.)" + std::string(300, '1'))},
        {"states[0].hits[1].next",
         changed(example, R"("next": "時短" })", R"("next": ")" + std::string(100, 'x') + "\" }")},
        {"states[0].hits[0].next",
         changed(example, R"("next": "ST", "seconds")",
                 R"("next": ")" + repeated("時", 30) + R"(", "seconds")")},
        {"yuTime.after",
         changed(example, R"("after": 500)", R"("after": 0.)" + std::string(300, '1'))},
    };
    for (const auto& [field, text] : cases) {
        const std::string value = testing::expectShortValue(readStateMachineFile(text), field);
        EXPECT_EQ(value.find("\xE6\x99..."), std::string::npos) << "cut inside a character";
    }
}

} // namespace
} // namespace quilbo
