#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/playlimits.h"
#include "engine/spin.h"
#include "fakes/latestfieldssurface.h"
#include "fakes/memorystore.h"
#include "fakes/recordingsound.h"
#include "fakes/seededrandom.h"

namespace quilbo {
namespace {

using testing::MemoryStore;

std::vector<std::string> textsOf(const SettingsRecord& settings) {
    std::vector<std::string> texts;
    for (const SettingDefinition& definition : settingDefinitions)
        texts.push_back(std::string(definition.key) + "=" + settingText(settings, definition));
    return texts;
}

// Every corner of the dialog's ranges of the options that move balls and money: the bound
// grows with each of them towards one end, so the corners stand for the whole box.
std::vector<SettingsRecord> dialogCorners() {
    std::vector<SettingsRecord> corners;
    for (int corner = 0; corner < 32; ++corner) {
        SettingsRecord settings;
        settings.spinInterval = 1;
        settings.normalOdds = 100;
        settings.kakuhenOdds = 10;
        settings.spinsPer1000Yen = corner & 1 ? 10 : 50;
        settings.payoutBalls = corner & 2 ? 5000 : 1000;
        settings.kakuhenBallsPerSpin = corner & 4 ? -20 : 20;
        settings.buyPrice = corner & 8 ? 1.0f : 10.0f;
        settings.sellPrice = corner & 16 ? 10.0f : 1.0f;
        corners.push_back(settings);
    }
    return corners;
}

TEST(LivePlayLimits, EverySetWithinTheDialogsRangesFitsAndIsKeptUnchanged) {
    std::vector<SettingsRecord> sets = dialogCorners();
    sets.push_back(SettingsRecord{});
    for (SettingsRecord settings : sets) {
        const std::vector<std::string> before = textsOf(settings);
        EXPECT_TRUE(livePlayFits(settings)) << ::testing::PrintToString(before);
        fitLivePlay(settings);
        EXPECT_EQ(textsOf(settings), before);
    }
}

// The hand-edited set that once overflowed: a hit at 2 in 7, 32767 balls a hit, 32768 more
// each kakuhen spin, and a ball that fetches minus a billion yen.
MemoryStore reportedStore() {
    MemoryStore store;
    store.set("Opt001", "1");
    store.set("Opt101", "3.5");
    store.set("Opt102", "3.5");
    store.set("Opt105", "32767");
    store.set("Opt107", "-32768");
    store.set("Opt202", "-1e9");
    return store;
}

SettingsRecord loadedLikeTheWindow(MemoryStore store) {
    SettingsRecord settings;
    loadSettings(settings, store);
    fitLivePlay(settings);
    return settings;
}

TEST(LivePlayLimits, AnUnfitSetLosesOnlyItsMoneyOptionsOutsideTheirRanges) {
    SettingsRecord expected;
    expected.spinInterval = 1;
    expected.normalOdds = 3.5f;
    expected.kakuhenOdds = 3.5f;
    EXPECT_EQ(textsOf(loadedLikeTheWindow(reportedStore())), textsOf(expected));

    const struct {
        std::vector<std::pair<std::string, std::string>> stored;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        // Fits as it stands, out of range or not.
        {{{"Opt202", "50"}}, {{"Opt202", "50"}}},
        {{{"Opt105", "32767"}, {"Opt107", "-32768"}}, {{"Opt105", "32767"}, {"Opt107", "-32768"}}},
        // Too much together: the value outside its range goes, the one inside stays.
        {{{"Opt202", "150"}, {"Opt105", "5000"}}, {{"Opt202", "2.3"}, {"Opt105", "5000"}}},
        {{{"Opt202", "10"}, {"Opt105", "32767"}, {"Opt107", "-32768"}},
         {{"Opt202", "10"}, {"Opt105", "2100"}, {"Opt107", "3"}}},
        {{{"Opt202", "1000"}, {"Opt201", "0.5"}, {"Opt203", "100"}},
         {{"Opt202", "2.3"}, {"Opt201", "4"}, {"Opt203", "100"}}},
    };
    for (const auto& [stored, kept] : cases) {
        MemoryStore store;
        for (const auto& [key, text] : stored)
            store.set(key, text);
        const SettingsRecord settings = loadedLikeTheWindow(store);
        EXPECT_TRUE(livePlayFits(settings));
        const std::vector<std::string> texts = textsOf(settings);
        for (const auto& [key, text] : kept)
            EXPECT_NE(std::find(texts.begin(), texts.end(), key + "=" + text), texts.end())
                << key << "=" << text << " in " << ::testing::PrintToString(texts);
    }
}

// Whether the spin showed its exchange value and balance right: the exchange value by the
// engine's rule (a double product, floored), the balance summed here in long double so that
// a figure past 64 bits shows as one.
::testing::AssertionResult shownExactly(const SpinOutcome& outcome, const PlayRecord& play,
                                        const SettingsRecord& settings,
                                        const testing::LatestFieldsSurface& display) {
    const std::int64_t ballsShown =
        play.balls - (outcome.hit == HitKind::None ? 0 : settings.payoutBalls);
    const long double exchange =
        std::floor(static_cast<double>(settings.sellPrice) * static_cast<double>(ballsShown));
    const long double balance = exchange + static_cast<long double>(play.investment);
    if (!(std::fabs(balance) < 0x1p62L))
        return ::testing::AssertionFailure()
               << "the balance passes 2^62 at spin " << outcome.totalSpins;
    const auto exact = static_cast<std::int64_t>(balance);
    if (display.text(lblKankin) != yenText(static_cast<std::int64_t>(exchange)) ||
        display.text(lblSyusi) != yenText(exact) || outcome.balance != exact ||
        display.foreColour(lblSyusi) != (exact < 0 ? red : darkBlue))
        return ::testing::AssertionFailure()
               << "spin " << outcome.totalSpins << " shows " << display.text(lblKankin) << " and "
               << display.text(lblSyusi) << " for " << ballsShown << " balls";
    return ::testing::AssertionSuccess();
}

TEST(LivePlayLimits, TheReportedSetPlaysWithEveryFigureRightAsLoaded) {
    const SettingsRecord settings = loadedLikeTheWindow(reportedStore());
    PlayRecord play;
    testing::LatestFieldsSurface display;
    testing::SeededRandom random(11);
    testing::RecordingSound sound;
    resetPlay(play, settings, display);
    // Unchecked, this set's balance passed 2^62 yen within 130,000 spins.
    for (int spin = 0; spin < 150'000; ++spin) {
        const SpinOutcome outcome = spinStep(play, settings, display, random, sound);
        ASSERT_TRUE(shownExactly(outcome, play, settings, display));
    }
}

// A play at the end of the longest live play of the fastest-moving set that fits: each spin
// from there still counts and shows exactly.
TEST(LivePlayLimits, AtTheEndOfTheLongestPlayEverySpinStillCounts) {
    SettingsRecord settings;
    settings.normalOdds = 3.5f;
    settings.kakuhenOdds = 3.5f;
    settings.payoutBalls = 32767;
    settings.kakuhenBallsPerSpin = -32768;
    settings.sellPrice = 2.5f;
    ASSERT_TRUE(livePlayFits(settings));
    const double bound = ballsBound(moneyRulesFor(settings), longestLivePlaySpins);
    for (const bool rising : {true, false}) {
        PlayRecord play;
        testing::LatestFieldsSurface display;
        testing::SeededRandom random(5);
        testing::RecordingSound sound;
        resetPlay(play, settings, display);
        play.kakuhenMode = rising;
        play.normalSpins = longestLivePlaySpins / 2;
        play.kakuhenSpins = longestLivePlaySpins / 2;
        play.spinsSinceHit = longestLivePlaySpins;
        play.investment = -purchaseYen * longestLivePlaySpins;
        play.balls = static_cast<std::int64_t>(rising ? bound : -bound);
        for (int spin = 0; spin < 100; ++spin) {
            const SpinOutcome outcome = spinStep(play, settings, display, random, sound);
            EXPECT_EQ(outcome.totalSpins, longestLivePlaySpins + spin + 1);
            EXPECT_EQ(outcome.balance < 0, !rising);
            EXPECT_TRUE(shownExactly(outcome, play, settings, display));
        }
    }
}

} // namespace
} // namespace quilbo
