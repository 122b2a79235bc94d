#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/simulate/binomialcount.h"
#include "analysis/simulate/playrandom.h"

namespace quilbo {
namespace {

// Counts of n spins at p have the binomial law's mean n p and variance n p (1 - p), also where
// the spins are drawn in several runs and where p lies near 1.
TEST(BinomialCount, CountsHaveTheBinomialLawsMeanAndVariance) {
    struct Case {
        double chance;
        std::int64_t spins;
    };
    for (const Case& c :
         {Case{0.25, 160}, Case{0.01, 37}, Case{0.9, 5000}, Case{0.5, 3000}, Case{1e-6, 100'000}}) {
        const BinomialCount count(c.chance);
        constexpr int draws = 20'000;
        double sum = 0;
        double squares = 0;
        PlayRandom random(3, static_cast<std::uint64_t>(c.spins));
        for (int draw = 0; draw < draws; ++draw) {
            const auto k = static_cast<double>(count.draw(c.spins, random));
            ASSERT_GE(k, 0);
            ASSERT_LE(k, static_cast<double>(c.spins));
            sum += k;
            squares += k * k;
        }
        const auto n = static_cast<double>(c.spins);
        const double variance = n * c.chance * (1 - c.chance);
        const double mean = sum / draws;
        const double sampleVariance = (squares - sum * mean) / (draws - 1);
        const std::string what = std::to_string(c.spins) + " spins at " + std::to_string(c.chance);
        EXPECT_LE(std::fabs(mean - n * c.chance), 4 * std::sqrt(variance / draws)) << what;
        // The sample variance's own spread, as near that of a normal law as these counts are.
        const double spread = variance * std::sqrt(2.0 / draws) + 1.0 / draws;
        EXPECT_LE(std::fabs(sampleVariance - variance), 5 * spread) << what;
    }
}

// The share of counts at or below each k is the binomial law's, from the alias tables of short
// stays, on both sides of the most likely count where the search of long ones starts, and where
// a count is the sum of several runs.
TEST(BinomialCount, CountsFollowTheBinomialDistributionFunction) {
    struct Case {
        double chance;
        std::int64_t spins;
    };
    for (const Case& c :
         {Case{0.25, 160}, Case{0.5, 7}, Case{0.6, 1}, Case{0.03, 90}, Case{0.3, 1500}}) {
        const BinomialCount count(c.chance);
        constexpr int draws = 40'000;
        std::vector<int> byCount(static_cast<std::size_t>(c.spins) + 1);
        PlayRandom random(4, static_cast<std::uint64_t>(c.spins));
        for (int draw = 0; draw < draws; ++draw)
            ++byCount[static_cast<std::size_t>(count.draw(c.spins, random))];
        const auto n = static_cast<double>(c.spins);
        double exact = 0;
        int atMost = 0;
        for (std::int64_t k = 0; k <= c.spins; ++k) {
            const auto kk = static_cast<double>(k);
            exact += std::exp(std::lgamma(n + 1) - std::lgamma(kk + 1) - std::lgamma(n - kk + 1) +
                              kk * std::log(c.chance) + (n - kk) * std::log1p(-c.chance));
            atMost += byCount[static_cast<std::size_t>(k)];
            const double share = static_cast<double>(atMost) / draws;
            const double error =
                std::sqrt(std::min(exact, 1.0) * (1 - std::min(exact, 1.0)) / draws);
            EXPECT_LE(std::fabs(share - exact), 4 * error + 1e-9)
                << "at most " << k << " of " << c.spins << " spins at " << c.chance;
        }
    }
}

TEST(BinomialCount, CountsAtTheEdgesAreCertain) {
    PlayRandom random(1, 0);
    EXPECT_EQ(BinomialCount(0).draw(500, random), 0);
    EXPECT_EQ(BinomialCount(1).draw(500, random), 500);
    EXPECT_EQ(BinomialCount(0.3).draw(0, random), 0);
}

} // namespace
} // namespace quilbo
