#include <gtest/gtest.h>

#include "engine/hit.h"
#include "fakes/playdriver.h"

namespace quilbo {
namespace {

using testing::PlayDriver;

TEST(GapBucket, HundredSpinsABucketAndTheRestInTheLast) {
    const std::vector<std::pair<std::int64_t, int>> cases{{1, 0},   {99, 0},  {100, 1}, {199, 1},
                                                          {200, 2}, {899, 8}, {900, 9}, {1000, 9},
                                                          {0, 9},   {-5, 9}};
    for (const auto& [spins, bucket] : cases)
        EXPECT_EQ(gapBucket(spins), bucket) << spins;
}

TEST(CountShareText, JoinsCountAndPercent) {
    EXPECT_EQ(countShareText(3, 75), "3 ( 75% )");
    EXPECT_EQ(countShareText(0, 0), "0 ( 0% )");
}

// The five hits: a chain of four started at 250 spins, then a single normal hit at 300.
class WorkedExample : public ::testing::Test {
protected:
    void playHits(int count) {
        const std::vector<std::pair<int, HitKind>> hits{{250, HitKind::Kakuhen},
                                                        {12, HitKind::Kakuhen},
                                                        {40, HitKind::Kakuhen},
                                                        {75, HitKind::Normal},
                                                        {300, HitKind::Normal}};
        for (int i = played_; i < count; ++i)
            driver.hitAfter(hits[i].first, hits[i].second);
        played_ = count;
    }
    const std::string& nor(int row) { return driver.display.text(lblNor(row)); }
    const std::string& kak(int row) { return driver.display.text(lblKak(row)); }

    PlayDriver driver;

private:
    int played_ = 0;
};

TEST_F(WorkedExample, KakuhenOddsFollowTheHitsDrawnInKakuhenMode) {
    playHits(2);
    EXPECT_EQ(kak(2), "1/12");
    playHits(3);
    EXPECT_EQ(kak(2), "1/26");
    playHits(4);
    EXPECT_EQ(kak(2), "1/42");
    EXPECT_EQ(nor(0), "1 ( 25% )");
    EXPECT_EQ(kak(0), "3 ( 75% )");
}

TEST_F(WorkedExample, TheTableAfterTheFifthHit) {
    playHits(5);
    EXPECT_EQ(driver.play.normalSpins, 550);
    EXPECT_EQ(driver.play.kakuhenSpins, 127);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"2 ( 40% )", "3 ( 60% )"},
        {"1 ( 50% )", "1 ( 50% )"},
        {"1/275", "1/42"},
        {"300", "75"},
        {"", "4"},
        {"", "4"},
        {"0 ( 0% )", "3 ( 100% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"1 ( 50% )", "0 ( 0% )"},
        {"1 ( 50% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
        {"0 ( 0% )", "0 ( 0% )"},
    };
    for (int row = 0; row < statisticsRows; ++row) {
        EXPECT_EQ(nor(row), expected[row].first) << "row " << row;
        EXPECT_EQ(kak(row), expected[row].second) << "row " << row;
    }
}

TEST_F(WorkedExample, AHitInOneModeLeavesTheOtherModesCellsAlone) {
    playHits(1);
    for (int row : {2, 3, 6, 15})
        EXPECT_EQ(kak(row), "") << row;
    EXPECT_EQ(kak(1), "1 ( 100% )");
    playHits(2);
    const std::string normalOdds = nor(2);
    playHits(3);
    EXPECT_EQ(nor(2), normalOdds);
    EXPECT_EQ(nor(1), "0 ( 0% )");
    EXPECT_EQ(kak(4), "");
    EXPECT_EQ(kak(5), "");
}

TEST_F(WorkedExample, RecordsTheWritesOfAHitInTheirOrder) {
    playHits(3);
    driver.display.calls.clear();
    driver.hitAfter(75, HitKind::Normal);
    std::vector<std::string> hitCalls(driver.display.calls.end() - 30, driver.display.calls.end());
    std::vector<std::string> expected{"text lblKak(2) 1/42"};
    expected.emplace_back("text lblKak(6) 3 ( 100% )");
    for (int row = 7; row <= 15; ++row)
        expected.push_back("text lblKak(" + std::to_string(row) + ") 0 ( 0% )");
    expected.insert(expected.end(), {
                                        "back lblMode systemWindowBackground",
                                        "text lblMode 当たり率：1/315.5  通常",
                                        "text lblKak(5) 4",
                                        "text lblKak(4) 4",
                                        "history 4┌ × 確変時 通常当たり - 75",
                                        "text lblNor(0) 1 ( 25% )",
                                        "text lblKak(0) 3 ( 75% )",
                                    });
    hitCalls.erase(hitCalls.begin(), hitCalls.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(hitCalls, expected);
}

TEST(RecordHit, RowThreeChangesOnlyForALongerRun) {
    PlayDriver driver;
    driver.hitAfter(120, HitKind::Normal);
    driver.display.calls.clear();
    driver.hitAfter(120, HitKind::Normal);
    for (const std::string& call : driver.display.calls)
        EXPECT_EQ(call.find("lblNor(3)"), std::string::npos);
    driver.hitAfter(121, HitKind::Normal);
    EXPECT_EQ(driver.display.text(lblNor(3)), "121");
}

TEST(RecordHit, HistogramSharesAreFlooredOverTheHitsOfTheMode) {
    PlayDriver driver;
    driver.hitAfter(10, HitKind::Normal);
    driver.hitAfter(20, HitKind::Normal);
    driver.hitAfter(150, HitKind::Normal);
    EXPECT_EQ(driver.display.text(lblNor(6)), "2 ( 66% )");
    EXPECT_EQ(driver.display.text(lblNor(7)), "1 ( 33% )");
    for (int row = 8; row <= 15; ++row)
        EXPECT_EQ(driver.display.text(lblNor(row)), "0 ( 0% )");
    EXPECT_EQ(driver.display.text(lblNor(1)), "3 ( 100% )");
    EXPECT_EQ(driver.display.text(lblKak(1)), "0 ( 0% )");
}

// First hits in normal mode, `normalCount` of them normal hits among `total`.
std::pair<std::string, std::string> firstHitShares(int normalCount, int total) {
    PlayDriver driver;
    for (int i = 0; i < total; ++i) {
        const bool normal = i < normalCount;
        driver.hitAfter(10, normal ? HitKind::Normal : HitKind::Kakuhen);
        if (!normal)
            driver.hitAfter(1, HitKind::Normal); // back to normal mode
    }
    return {driver.display.text(lblNor(1)), driver.display.text(lblKak(1))};
}

TEST(RecordHit, FirstHitSharesRoundHalvesToEvenOnTheNormalSide) {
    using Shares = std::pair<std::string, std::string>;
    EXPECT_EQ(firstHitShares(1, 8), (Shares{"1 ( 12% )", "7 ( 88% )"}));
    EXPECT_EQ(firstHitShares(3, 8), (Shares{"3 ( 38% )", "5 ( 62% )"}));
    EXPECT_EQ(firstHitShares(2, 3), (Shares{"2 ( 67% )", "1 ( 33% )"}));
}

// Plays chains of the given lengths, each a kakuhen hit from normal mode, kakuhen hits, and
// the ending normal hit; returns the longest and average chain cells.
std::pair<std::string, std::string> afterChains(const std::vector<int>& lengths) {
    PlayDriver driver;
    for (int length : lengths) {
        driver.hitAfter(50, HitKind::Kakuhen);
        for (int i = 2; i < length; ++i)
            driver.hitAfter(5, HitKind::Kakuhen);
        driver.hitAfter(5, HitKind::Normal);
    }
    EXPECT_EQ(driver.play.chainLength, 0);
    EXPECT_FALSE(driver.play.kakuhenMode);
    return {driver.display.text(lblKak(4)), driver.display.text(lblKak(5))};
}

TEST(RecordHit, ChainFiguresRoundHalvesToEven) {
    using Cells = std::pair<std::string, std::string>;
    EXPECT_EQ(afterChains({2, 3}), (Cells{"3", "2.5"}));
    EXPECT_EQ(afterChains({2, 2, 2, 3}), (Cells{"3", "2.2"}));
    EXPECT_EQ(afterChains({2, 3, 3, 3}), (Cells{"3", "2.8"}));
    EXPECT_EQ(afterChains({4}), (Cells{"4", "4"}));
    EXPECT_EQ(afterChains({2}), (Cells{"2", "2"}));
}

TEST(RecordHit, ANormalHitInNormalModeTouchesNoChainFigure) {
    PlayDriver driver;
    driver.hitAfter(40, HitKind::Kakuhen);
    driver.hitAfter(4, HitKind::Normal);
    const PlayRecord before = driver.play;
    driver.hitAfter(30, HitKind::Normal);
    EXPECT_EQ(driver.play.chainLength, before.chainLength);
    EXPECT_EQ(driver.play.chainHitsTotal, before.chainHitsTotal);
    EXPECT_EQ(driver.play.maxChain, before.maxChain);
    EXPECT_EQ(driver.display.text(lblKak(4)), "2");
    EXPECT_EQ(driver.display.text(lblNor(4)), "");
    EXPECT_EQ(driver.display.text(lblNor(5)), "");
}

TEST(RecordHit, KakuhenHitsSwitchTheModeAndTheNextSpinPlaysInIt) {
    PlayDriver driver;
    driver.hitAfter(3, HitKind::Kakuhen);
    EXPECT_TRUE(driver.play.kakuhenMode);
    EXPECT_EQ(driver.display.backColour(lblMode), green);
    EXPECT_EQ(driver.display.text(lblMode), "当たり率：1/67.1  確率変動中");
    const std::int64_t balls = driver.play.balls;
    driver.spinMisses(1);
    EXPECT_EQ(driver.play.kakuhenSpins, 1);
    EXPECT_EQ(driver.play.balls, balls - 3);
    EXPECT_EQ(driver.random.draws, 4);
    driver.display.calls.clear();
    driver.hitAfter(1, HitKind::Kakuhen);
    const auto& calls = driver.display.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "back lblMode 0x00FF00"), calls.end())
        << "the indicator is written again in the same mode";
}

} // namespace
} // namespace quilbo
