#include <gtest/gtest.h>

#include "analysis/simulate/ballaccount.h"

namespace quilbo {
namespace {

// The live rule, one spin at a time.
struct OneSpinAtATime {
    std::int64_t ballsPerPurchase;
    std::int64_t balls = 0;
    std::int64_t purchases = 0;

    void play(std::int64_t spins, std::int64_t cost) {
        for (std::int64_t spin = 0; spin < spins; ++spin) {
            if (balls >= 50) {
                balls -= cost;
            } else {
                balls += ballsPerPurchase;
                ++purchases;
            }
        }
    }
};

TEST(BallAccount, MovesOnLikeTheLiveRuleSpinBySpin) {
    const std::int64_t costs[] = {-7, 0, 1, 3, 11, 49, 50, 51, 100, 250};
    const std::int64_t purchaseSizes[] = {0, 1, 10, 49, 50, 250, 624};
    const std::int64_t spinCounts[] = {0, 1, 2, 5, 26, 100, 1000};
    for (std::int64_t start = -150; start <= 300; start += 7)
        for (const std::int64_t cost : costs)
            for (const std::int64_t purchase : purchaseSizes)
                for (const std::int64_t spins : spinCounts) {
                    BallAccount account(purchase);
                    account.add(start);
                    account.playSpins(spins, SpinCost(cost, purchase));
                    OneSpinAtATime reference{purchase, start};
                    reference.play(spins, cost);
                    ASSERT_EQ(account.balls(), reference.balls)
                        << start << " balls, cost " << cost << ", " << purchase << " per purchase, "
                        << spins << " spins";
                    ASSERT_EQ(account.purchases(), reference.purchases)
                        << start << " balls, cost " << cost << ", " << purchase << " per purchase, "
                        << spins << " spins";
                }
}

TEST(BallAccount, PlaysTheFirstRunMachineWithoutHits) {
    BallAccount account(250);
    account.playSpins(20, SpinCost(11, 250));
    EXPECT_EQ(account.balls(), 41);
    EXPECT_EQ(account.investment(), -1000);
    account.playSpins(1, SpinCost(11, 250));
    EXPECT_EQ(account.balls(), 291);
    EXPECT_EQ(account.investment(), -2000);
}

TEST(BallAccount, BuysEveryTwentySixthSpinAtTenBallsASpin) {
    BallAccount account(250);
    account.playSpins(22, SpinCost(10, 250));
    EXPECT_EQ(account.balls(), 40);
    EXPECT_EQ(account.purchases(), 1);
    account.playSpins(26 * 1000, SpinCost(10, 250));
    EXPECT_EQ(account.balls(), 40);
    EXPECT_EQ(account.purchases(), 1001);
}

TEST(BallAccount, ACostAboveTheThresholdTakesTheBallsBelowZero) {
    BallAccount account(1000);
    account.add(80);
    account.playSpins(1, SpinCost(100, 1000));
    EXPECT_EQ(account.balls(), -20);
    account.playSpins(1, SpinCost(100, 1000));
    EXPECT_EQ(account.balls(), 980);
    EXPECT_EQ(account.investment(), -1000);
}

TEST(BallAccount, ANegativeCostGrowsTheBallsWithoutPurchases) {
    BallAccount account(250);
    account.add(100);
    account.playSpins(1'000'000, SpinCost(-5, 250));
    EXPECT_EQ(account.balls(), 5'000'100);
    EXPECT_EQ(account.purchases(), 0);
}

} // namespace
} // namespace quilbo
