#include <gtest/gtest.h>

#include "fakes/playdriver.h"

namespace quilbo {
namespace {

using testing::PlayDriver;

TEST(ResetPlay, ShowsAFreshPlayInTheGivenOrder) {
    PlayDriver driver;
    driver.display.calls.clear();
    driver.reset();
    std::vector<std::string> expected{
        "interval 200",
        "clearHistory",
        "text lblMode 当たり率：1/315.5  通常",
        "text lblKaiten [ 0 ]  0 / 0",
        "text lblTama 0 個 ( 0 箱 )",
        "text lblTousi 0 円",
        "text lblKankin 0 円",
        "text lblSyusi 0 円",
        "text lblTime 0 時間",
    };
    for (int row = 0; row < statisticsRows; ++row) {
        expected.push_back("text lblNor(" + std::to_string(row) + ") ");
        expected.push_back("text lblKak(" + std::to_string(row) + ") ");
    }
    expected.emplace_back("back lblMode systemWindowBackground");
    expected.emplace_back("fore lblSyusi 0xC00000");
    EXPECT_EQ(driver.display.calls, expected);
}

TEST(ResetPlay, ClearsEverythingOfTheOldPlay) {
    PlayDriver driver;
    driver.hitAfter(250, HitKind::Kakuhen);
    driver.hitAfter(3, HitKind::Kakuhen);
    driver.spinMisses(5);
    ASSERT_EQ(driver.display.foreColour(lblSyusi), red);
    ASSERT_FALSE(driver.display.history.empty());
    driver.settings.spinInterval = 5;
    driver.settings.normalOdds = 400.0f;
    driver.reset();

    PlayRecord fresh;
    fresh.ballsPerSpin = 11;
    EXPECT_EQ(driver.play.kakuhenMode, fresh.kakuhenMode);
    EXPECT_EQ(driver.play.spinsSinceHit, 0);
    EXPECT_EQ(driver.play.kakuhenHits, 0);
    EXPECT_EQ(driver.play.chainLength, 0);
    EXPECT_EQ(driver.play.balls, 0);
    EXPECT_EQ(driver.play.investment, 0);
    EXPECT_EQ(driver.play.normalGapBuckets, fresh.normalGapBuckets);
    EXPECT_EQ(driver.play.ballsPerSpin, 11);
    EXPECT_TRUE(driver.display.history.empty());
    EXPECT_EQ(driver.display.spinInterval, 5);
    EXPECT_EQ(driver.display.text(lblMode), "当たり率：1/400  通常");
    EXPECT_EQ(driver.display.backColour(lblMode), systemWindowBackground);
    EXPECT_EQ(driver.display.foreColour(lblSyusi), darkBlue);
    for (int row = 0; row < statisticsRows; ++row) {
        EXPECT_EQ(driver.display.text(lblNor(row)), "");
        EXPECT_EQ(driver.display.text(lblKak(row)), "");
    }
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 0 ]  1 / 1");
    EXPECT_EQ(driver.display.text(lblTousi), "-1000 円");
}

struct CostCase {
    float buyPrice;
    std::int16_t spinsPer1000Yen;
    std::int64_t ballsPerPurchase;
    std::int64_t ballsPerSpin;
};

TEST(ResetPlay, WorksOutTheCostOfASpinFromTheExactSinglePrice) {
    for (const CostCase c : {CostCase{4.0f, 24, 250, 10}, CostCase{4.0f, 22, 250, 11},
                             CostCase{1.6f, 24, 624, 26}, CostCase{1.6f, 25, 624, 24},
                             CostCase{1.0f, 10, 1000, 100}, CostCase{10.0f, 50, 100, 2}}) {
        SettingsRecord settings;
        settings.buyPrice = c.buyPrice;
        settings.spinsPer1000Yen = c.spinsPer1000Yen;
        PlayDriver driver(settings);
        EXPECT_EQ(ballsPerPurchase(c.buyPrice), c.ballsPerPurchase) << c.buyPrice;
        EXPECT_EQ(driver.play.ballsPerSpin, c.ballsPerSpin)
            << c.buyPrice << " " << c.spinsPer1000Yen;
    }
}

TEST(ResetPlay, ShowsTheOddsAtSinglePrecision) {
    SettingsRecord settings;
    settings.normalOdds = 67.1f;
    PlayDriver driver(settings);
    EXPECT_EQ(driver.display.text(lblMode), "当たり率：1/67.1  通常");
}

} // namespace
} // namespace quilbo
