#include <gtest/gtest.h>

#include "fakes/playdriver.h"

namespace quilbo {
namespace {

using testing::PlayDriver;

struct SpinRow {
    int spin;
    std::int64_t balls;
    std::int64_t investment;
    const char* tama;
    const char* kankin;
    const char* syusi;
};

TEST(SpinStep, PlaysTheFirstRunMachineWithoutHits) {
    PlayDriver driver;
    const std::vector<SpinRow> rows{
        {1, 250, -1000, "250 個 ( 0.1 箱 )", "574 円", "-426 円"},
        {2, 239, -1000, "239 個 ( 0.1 箱 )", "549 円", "-451 円"},
        {20, 41, -1000, "41 個 ( 0 箱 )", "94 円", "-906 円"},
        {21, 291, -2000, "291 個 ( 0.1 箱 )", "669 円", "-1331 円"},
    };
    int played = 0;
    for (const SpinRow& row : rows) {
        driver.spinMisses(row.spin - played);
        played = row.spin;
        EXPECT_EQ(driver.play.balls, row.balls) << "spin " << row.spin;
        EXPECT_EQ(driver.play.investment, row.investment) << "spin " << row.spin;
        EXPECT_EQ(driver.display.text(lblTama), row.tama) << "spin " << row.spin;
        EXPECT_EQ(driver.display.text(lblKankin), row.kankin) << "spin " << row.spin;
        EXPECT_EQ(driver.display.text(lblSyusi), row.syusi) << "spin " << row.spin;
        EXPECT_EQ(driver.display.foreColour(lblSyusi), red) << "spin " << row.spin;
    }
    EXPECT_EQ(driver.display.text(lblTousi), "-2000 円");
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 0 ]  21 / 21");
}

TEST(SpinStep, WritesTheDisplayInItsOrder) {
    PlayDriver driver;
    driver.display.calls.clear();
    driver.display.minimized = true;
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.calls, (std::vector<std::string>{
                                        "text lblKaiten  [ 0 ]  1 / 1",
                                        "text lblTime 0 時間",
                                        "caption  [ 0 ]  1 / 1",
                                        "text lblTousi -1000 円",
                                        "text lblTama 250 個 ( 0.1 箱 )",
                                        "text lblKankin 574 円",
                                        "text lblSyusi -426 円",
                                        "fore lblSyusi 0x0000FF",
                                    }));
    driver.display.calls.clear();
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.calls[2], "caption  [ 0 ]  2 / 2");
    for (const std::string& call : driver.display.calls)
        EXPECT_EQ(call.find("lblTousi"), std::string::npos) << "no purchase while the balls last";
}

TEST(SpinStep, LeavesTheCaptionAloneWhileNotMinimized) {
    PlayDriver driver;
    driver.spinMisses(3);
    EXPECT_EQ(driver.display.caption, "");
}

TEST(SpinStep, ShowsHoursRoundedToOneDecimal) {
    PlayDriver driver;
    driver.spinMisses(17);
    EXPECT_EQ(driver.display.text(lblTime), "0 時間");
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblTime), "0.1 時間");
    driver.spinMisses(350 * 12 - 18);
    EXPECT_EQ(driver.display.text(lblTime), "12 時間");
}

TEST(SpinStep, CheaperMachineBuysEveryTwentySixthSpinAfterTheFirstRound) {
    SettingsRecord settings;
    settings.spinsPer1000Yen = 24;
    settings.sellPrice = 2.5f;
    PlayDriver driver(settings);
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblKankin), "625 円");
    driver.spinMisses(21);
    EXPECT_EQ(driver.play.balls, 40);
    EXPECT_EQ(driver.play.investment, -1000);
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 290);
    EXPECT_EQ(driver.play.investment, -2000);
    driver.spinMisses(25);
    EXPECT_EQ(driver.play.balls, 40);
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.investment, -3000);
}

TEST(SpinStep, PaysAtFiftyBallsAndBuysAtFortyNine) {
    SettingsRecord settings;
    settings.spinsPer1000Yen = 25;
    PlayDriver driver(settings);
    driver.play.balls = 50;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 40);
    EXPECT_EQ(driver.play.investment, 0);
    driver.play.balls = 49;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 299);
    EXPECT_EQ(driver.play.investment, -1000);
}

TEST(SpinStep, KakuhenModeCostsItsOwnBallsAndANegativeCostMakesThemGrow) {
    SettingsRecord settings;
    settings.kakuhenBallsPerSpin = -5;
    PlayDriver driver(settings);
    driver.play.kakuhenMode = true;
    driver.play.balls = 100;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 105);
    EXPECT_EQ(driver.play.kakuhenSpins, 1);
    EXPECT_EQ(driver.play.normalSpins, 0);
    driver.play.kakuhenMode = false;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 94);
    driver.play.kakuhenMode = true;
    driver.play.balls = 10;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 260) << "a buying spin pays no cost, in either mode";
}

TEST(SpinStep, BallsCanGoBelowZeroAndTheNextSpinBuys) {
    SettingsRecord settings;
    settings.buyPrice = 1.0f;
    settings.spinsPer1000Yen = 10;
    PlayDriver driver(settings);
    driver.play.balls = 80;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, -20);
    EXPECT_EQ(driver.display.text(lblKankin), "-46 円"); // floor(2.2999999523 × -20)
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.balls, 980);
}

TEST(SpinStep, BalanceColourTurnsRedOnlyBelowZero) {
    SettingsRecord settings;
    settings.sellPrice = 4.0f;
    PlayDriver driver(settings);
    driver.spinMisses(1); // 250 balls worth exactly the 1000 yen paid
    EXPECT_EQ(driver.display.text(lblSyusi), "0 円");
    EXPECT_EQ(driver.display.foreColour(lblSyusi), darkBlue);
    driver.play.balls = 261; // the next spin costs 11 and leaves 250, worth 1000 yen
    driver.play.investment = -1001;
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblSyusi), "-1 円");
    EXPECT_EQ(driver.display.foreColour(lblSyusi), red);
}

TEST(SpinTexts, ExchangeAndBoxesRoundAsTheShopDoes) {
    EXPECT_EQ(exchangeValue(1000, 2.3f), 2299);
    EXPECT_EQ(exchangeValue(250, 2.3f), 574);
    EXPECT_EQ(ballsText(500, 2000), "500 個 ( 0.2 箱 )");
    EXPECT_EQ(ballsText(1500, 2000), "1500 個 ( 0.8 箱 )");
    EXPECT_EQ(ballsText(24000, 2000), "24000 個 ( 12 箱 )");
    EXPECT_EQ(spinText(5, 102, 2359), " [ 5 ]  102 / 2359");
    EXPECT_EQ(hoursText(2345, 350), "6.7 時間");
    EXPECT_EQ(yenText(-1000), "-1000 円");
}

TEST(SpinStep, AHitIsShownBeforeItsPayoutAndTheNextSpinCountsFromOne) {
    PlayDriver driver;
    driver.hitAfter(5, HitKind::Normal);
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 0 ]  5 / 5");
    EXPECT_EQ(driver.display.text(lblTama), "206 個 ( 0.1 箱 )");
    EXPECT_EQ(driver.play.balls, 206 + 2100);
    EXPECT_EQ(driver.play.spinsSinceHit, 0);
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 1 ]  1 / 6");
    EXPECT_EQ(driver.display.text(lblTama), "2295 個 ( 1.1 箱 )");
}

TEST(SpinStep, CountersPassTheOldSixteenAndThirtyTwoBitLimits) {
    PlayDriver driver;
    driver.play.normalHits = 20000;
    driver.play.kakuhenHits = 12767;
    driver.play.normalSpins = 2147483647;
    driver.play.investment = -2147483000;
    driver.play.balls = 0;
    driver.hitAfter(1, HitKind::Normal);
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 32767 ]  1 / 2147483648");
    EXPECT_EQ(driver.display.text(lblTousi), "-2147484000 円");
    EXPECT_EQ(driver.display.text(lblNor(0)), "20001 ( 61% )");
    EXPECT_EQ(driver.display.text(lblKak(0)), "12767 ( 39% )");
    driver.spinMisses(1);
    EXPECT_EQ(driver.display.text(lblKaiten), " [ 32768 ]  1 / 2147483649");
}

} // namespace
} // namespace quilbo

namespace quilbo {
namespace {

TEST(SpinStep, ReportsWhatTheSpinCameTo) {
    testing::PlayDriver driver;
    driver.random.push(testing::ScriptedRandom::valueFor(1, 631));
    const SpinOutcome miss = driver.spin();
    EXPECT_EQ(miss.totalSpins, 1);
    EXPECT_EQ(miss.balance, -426);
    EXPECT_FALSE(miss.playedInKakuhen);
    EXPECT_EQ(miss.hit, HitKind::None);
    driver.random.push(testing::ScriptedRandom::valueFor(7, 631));
    const SpinOutcome hit = driver.spin();
    EXPECT_EQ(hit.hit, HitKind::Kakuhen);
    EXPECT_EQ(hit.balance, -451) << "before the payout, as the window shows it";
    driver.random.push(testing::ScriptedRandom::valueFor(1, 134));
    EXPECT_TRUE(driver.spin().playedInKakuhen);
}

} // namespace
} // namespace quilbo
