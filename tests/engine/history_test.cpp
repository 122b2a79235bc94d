#include <gtest/gtest.h>

#include "engine/history.h"
#include "fakes/playdriver.h"

namespace quilbo {
namespace {

using testing::PlayDriver;

TEST(History, TheWorkedChainReadsAsABracketNewestFirst) {
    PlayDriver driver;
    driver.settings.soundOn = true;
    driver.hitAfter(250, HitKind::Kakuhen);
    driver.hitAfter(12, HitKind::Kakuhen);
    driver.hitAfter(40, HitKind::Kakuhen);
    EXPECT_EQ(driver.display.backColour(lblMode), green);
    driver.hitAfter(75, HitKind::Normal);
    driver.hitAfter(300, HitKind::Normal);
    EXPECT_EQ(driver.display.history, (std::deque<std::string>{
                                          "  \u3000\u00D7 通常時 通常当たり - 300",
                                          "4\u250C \u00D7 確変時 通常当たり - 75",
                                          " \u2502 \u3007 確変時 確変当たり - 40",
                                          " \u2502 \u3007 確変時 確変当たり - 12",
                                          " \u2514 \u3007 通常時 確変当たり - 250",
                                      }));
    EXPECT_EQ(driver.sound.played,
              (std::vector<std::string>{"kakuhen.wav", "kakuhen.wav", "kakuhen.wav", "normal.wav",
                                        "normal.wav"}));
    EXPECT_EQ(driver.display.backColour(lblMode), systemWindowBackground);
    EXPECT_EQ(driver.display.text(lblMode), "当たり率：1/315.5  通常");
}

TEST(History, LinesForEachKindAndMode) {
    EXPECT_EQ(historyLine(HitKind::Kakuhen, false, 0, 1), " └ 〇 通常時 確変当たり - 1");
    EXPECT_EQ(historyLine(HitKind::Kakuhen, true, 0, 9), " │ 〇 確変時 確変当たり - 9");
    EXPECT_EQ(historyLine(HitKind::Normal, true, 2, 3), "2┌ × 確変時 通常当たり - 3");
    EXPECT_EQ(historyLine(HitKind::Normal, true, 12, 3), "12┌ × 確変時 通常当たり - 3");
    EXPECT_EQ(historyLine(HitKind::Normal, false, 0, 1000), "  　× 通常時 通常当たり - 1000");
}

TEST(History, NoSoundIsAskedForWhenItIsOff) {
    PlayDriver driver;
    driver.settings.soundOn = false;
    driver.hitAfter(5, HitKind::Kakuhen);
    driver.hitAfter(5, HitKind::Normal);
    EXPECT_TRUE(driver.sound.played.empty());
    EXPECT_EQ(driver.display.history.size(), 2u);
}

TEST(History, TheKakuhenIndicatorShowsTheOddsAsTheSettingsNowHoldThem) {
    PlayDriver driver;
    driver.settings.kakuhenOdds = 50.0f;
    driver.hitAfter(5, HitKind::Kakuhen);
    EXPECT_EQ(driver.display.text(lblMode), "当たり率：1/50  確率変動中");
}

} // namespace
} // namespace quilbo
