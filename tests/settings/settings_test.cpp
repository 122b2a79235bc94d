#include <gtest/gtest.h>

#include <vector>

#include "fakes/memorystore.h"
#include "settings/settings.h"

namespace quilbo {
namespace {

using testing::MemoryStore;

const std::vector<std::string> loadOrder{"Opt001", "Opt002", "Opt101", "Opt102", "Opt103", "Opt104",
                                         "Opt105", "Opt107", "Opt201", "Opt202", "Opt203"};
const std::vector<std::string> saveOrder{"Opt101", "Opt102", "Opt103", "Opt104", "Opt105", "Opt107",
                                         "Opt201", "Opt202", "Opt203", "Opt001", "Opt002"};

void expectFirstRunDefaults(const SettingsRecord& s) {
    EXPECT_EQ(s.spinInterval, 200);
    EXPECT_TRUE(s.soundOn);
    EXPECT_EQ(s.normalOdds, 315.5f);
    EXPECT_EQ(s.kakuhenOdds, 67.1f);
    EXPECT_EQ(s.spinsPer1000Yen, 22);
    EXPECT_EQ(s.spinsPerHour, 350);
    EXPECT_EQ(s.payoutBalls, 2100);
    EXPECT_EQ(s.kakuhenBallsPerSpin, 3);
    EXPECT_EQ(s.buyPrice, 4.0f);
    EXPECT_EQ(s.sellPrice, 2.3f);
    EXPECT_EQ(s.ballsPerBox, 2000);
}

// A record whose every field differs from the first-run defaults.
SettingsRecord scrambled() {
    return {1, false, 1.0f, 1.0f, 1, 1, 1, 1, 1.0f, 1.0f, 1};
}

TEST(LoadSettings, AnEmptyStoreGivesTheFirstRunDefaultsReadInKeyOrder) {
    MemoryStore store;
    SettingsRecord settings = scrambled();
    loadSettings(settings, store);
    expectFirstRunDefaults(settings);
    EXPECT_EQ(store.reads, loadOrder);
}

TEST(LoadSettings, EachMissingKeyTakesItsOwnDefault) {
    MemoryStore store;
    store.set("Opt002", "False");
    store.set("Opt103", "24.5");
    store.set("Opt104", "25.5");
    store.set("Opt107", "-20");
    store.set("Opt202", "2.5");
    SettingsRecord settings = scrambled();
    loadSettings(settings, store);
    EXPECT_FALSE(settings.soundOn);
    EXPECT_EQ(settings.spinsPer1000Yen, 24);
    EXPECT_EQ(settings.spinsPerHour, 26);
    EXPECT_EQ(settings.kakuhenBallsPerSpin, -20);
    EXPECT_EQ(settings.sellPrice, 2.5f);
    EXPECT_EQ(settings.spinInterval, 200);
    EXPECT_EQ(settings.normalOdds, 315.5f);
    EXPECT_EQ(settings.ballsPerBox, 2000);
}

TEST(LoadSettings, ValuesOutsideTheDialogRangeAreKeptWhenTheEngineCanRunWithThem) {
    MemoryStore store;
    store.set("Opt001", "5000");
    store.set("Opt101", "3");
    store.set("Opt105", "-7");
    store.set("Opt201", "0.5");
    store.set("Opt202", "-3");
    SettingsRecord settings;
    loadSettings(settings, store);
    EXPECT_EQ(settings.spinInterval, 5000);
    EXPECT_EQ(settings.normalOdds, 3.0f);
    EXPECT_EQ(settings.payoutBalls, -7);
    EXPECT_EQ(settings.buyPrice, 0.5f);
    EXPECT_EQ(settings.sellPrice, -3.0f);
}

TEST(LoadSettings, HostileTextsFallBackToTheFirstRunDefaults) {
    const std::vector<std::pair<std::string, std::string>> hostile{
        {"Opt001", "0"},         {"Opt002", "yes"},  {"Opt101", "16384"}, {"Opt102", "1e999"},
        {"Opt103", "0"},         {"Opt104", "-350"}, {"Opt105", "40000"}, {"Opt107", "abc"},
        {"Opt201", "0.0000001"}, {"Opt202", "1e30"}, {"Opt203", ""},
    };
    MemoryStore store;
    for (const auto& [key, text] : hostile)
        store.set(key, text);
    SettingsRecord settings = scrambled();
    loadSettings(settings, store);
    expectFirstRunDefaults(settings);
}

TEST(SaveSettings, WritesAllElevenKeysInItsOrderWithTheirTexts) {
    MemoryStore store;
    SettingsRecord settings;
    settings.soundOn = false;
    settings.kakuhenBallsPerSpin = -5;
    ASSERT_TRUE(saveSettings(settings, store));
    EXPECT_EQ(store.writes, saveOrder);
    EXPECT_EQ(store.get("Opt001"), "200");
    EXPECT_EQ(store.get("Opt002"), "False");
    EXPECT_EQ(store.get("Opt101"), "315.5");
    EXPECT_EQ(store.get("Opt102"), "67.1");
    EXPECT_EQ(store.get("Opt107"), "-5");
    EXPECT_EQ(store.get("Opt201"), "4");
    EXPECT_EQ(store.get("Opt202"), "2.3");
    EXPECT_EQ(store.values.count("Quilbo/Option/Opt106"), 0u);
    EXPECT_EQ(store.values.size(), 11u);
}

TEST(SaveSettings, WhatIsReadIsWrittenBackUnchanged) {
    MemoryStore store;
    store.set("Opt101", "67.1");
    store.set("Opt202", "2.35");
    SettingsRecord settings;
    loadSettings(settings, store);
    ASSERT_TRUE(saveSettings(settings, store));
    const auto first = store.values;
    ASSERT_TRUE(saveSettings(settings, store));
    EXPECT_EQ(store.values, first);
    EXPECT_EQ(store.get("Opt101"), "67.1");
    EXPECT_EQ(store.get("Opt202"), "2.35");
}

TEST(SaveSettings, ReportsAStoreThatDidNotTakeTheWritesAndLeavesItUntouched) {
    MemoryStore store;
    store.set("Opt101", "400");
    store.refuseCommit = true;
    EXPECT_FALSE(saveSettings(SettingsRecord{}, store));
    EXPECT_EQ(store.get("Opt101"), "400");
    EXPECT_EQ(store.values.size(), 1u);

    MemoryStore refusing;
    refusing.set("Opt101", "400");
    refusing.refusedKey = "Opt203";
    EXPECT_FALSE(saveSettings(SettingsRecord{}, refusing));
    EXPECT_EQ(refusing.get("Opt101"), "400") << "nothing of a refused set is committed";
    EXPECT_EQ(refusing.values.size(), 1u);
}

// The binding is checked where it is written: a wrong id or key here fails the build.
static_assert(settingDefinition(SettingId::spinInterval).key == "Opt001");
static_assert(settingDefinition(SettingId::soundOn).key == "Opt002");
static_assert(settingDefinition(SettingId::normalOdds).key == "Opt101");
static_assert(settingDefinition(SettingId::kakuhenBallsPerSpin).key == "Opt107");
static_assert(settingDefinition(SettingId::ballsPerBox).key == "Opt203");
static_assert(std::get<float SettingsRecord::*>(settingDefinition(SettingId::sellPrice).field) ==
              &SettingsRecord::sellPrice);

TEST(SettingsTable, RestoreValuesDifferFromTheFirstRunDefaultsInThreeOptions) {
    std::vector<std::string> differing;
    for (const SettingDefinition& definition : settingDefinitions)
        if (firstRunDefaultText(definition) != restoreValueText(definition))
            differing.push_back(std::string(definition.key) + " " +
                                firstRunDefaultText(definition) + "->" +
                                restoreValueText(definition));
    EXPECT_EQ(differing,
              (std::vector<std::string>{"Opt103 22->24", "Opt107 3->1", "Opt202 2.3->2.5"}));
    EXPECT_EQ(restoreValueText(settingDefinition(SettingId::kakuhenOdds)), "67.1");
    EXPECT_EQ(restoreValueText(settingDefinition(SettingId::soundOn)), "True");
}

} // namespace
} // namespace quilbo
