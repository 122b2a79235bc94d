#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "analysis/batch/parallelsort.h"

namespace quilbo {
namespace {

template <class Value> struct Pattern {
    const char* name;
    std::function<Value(std::mt19937_64&, std::size_t)> value;
};

const std::vector<Pattern<std::int64_t>>& integerPatterns() {
    static const std::vector<Pattern<std::int64_t>> all{
        {"spread", [](std::mt19937_64& g, std::size_t) { return static_cast<std::int64_t>(g()); }},
        {"few values",
         [](std::mt19937_64& g, std::size_t) {
             return static_cast<std::int64_t>(g() % 5) * 1000 - 2000;
         }},
        {"all equal", [](std::mt19937_64&, std::size_t) { return std::int64_t{-7}; }},
        {"balances either side of nought",
         [](std::mt19937_64& g, std::size_t) {
             return static_cast<std::int64_t>(g() % 2'000'000) - 1'500'000;
         }},
        {"low bytes all nought",
         [](std::mt19937_64& g, std::size_t) {
             return static_cast<std::int64_t>(g() % 1000) * 65536 - 3 * 65536;
         }},
        {"one far outlier",
         [](std::mt19937_64& g, std::size_t i) {
             return i == 3 ? std::int64_t{1} << 50 : static_cast<std::int64_t>(g() % 300);
         }},
        {"descending",
         [](std::mt19937_64&, std::size_t i) { return -static_cast<std::int64_t>(i); }},
        {"extremes",
         [](std::mt19937_64& g, std::size_t) {
             return g() % 2 ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
         }},
    };
    return all;
}

double unitOf(std::mt19937_64& g) {
    return std::uniform_real_distribution<double>(0, 1)(g);
}

// Yen of plays, either side of nought and far from whole numbers, and values whose bits put
// them at the ends of the doubles' order.
const std::vector<Pattern<double>>& realPatterns() {
    static const std::vector<Pattern<double>> all{
        {"yen either side of nought",
         [](std::mt19937_64& g, std::size_t) { return (unitOf(g) - 0.7) * 300'000 / 3.57; }},
        {"losses only", [](std::mt19937_64& g, std::size_t) { return -1 - unitOf(g) * 50'000; }},
        {"few values", [](std::mt19937_64& g,
                          std::size_t) { return static_cast<double>(g() % 5) * 1000.25 - 2000; }},
        {"all equal", [](std::mt19937_64&, std::size_t) { return -7.5; }},
        {"tiny and huge of both signs",
         [](std::mt19937_64& g, std::size_t i) {
             const double magnitude =
                 std::ldexp(unitOf(g) + 0.5, static_cast<int>(g() % 2000) - 1000);
             return i % 2 ? magnitude : -magnitude;
         }},
        {"noughts, subnormals and infinities",
         [](std::mt19937_64& g, std::size_t) {
             constexpr std::array<double, 7> values{0.0,
                                                    -0.0,
                                                    std::numeric_limits<double>::denorm_min(),
                                                    -std::numeric_limits<double>::denorm_min(),
                                                    std::numeric_limits<double>::infinity(),
                                                    -std::numeric_limits<double>::infinity(),
                                                    std::numeric_limits<double>::max()};
             return values[g() % values.size()];
         }},
    };
    return all;
}

template <class Value> void expectSortedAsSerially(const std::vector<Pattern<Value>>& patterns) {
    for (const Pattern<Value>& pattern : patterns)
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{1}, std::size_t{1023}, std::size_t{1024},
              std::size_t{65535}, std::size_t{70000}, std::size_t{400000}})
            for (const int threads : {1, 2, 3, 16, 300}) {
                std::mt19937_64 random(size + static_cast<std::size_t>(threads));
                std::vector<Value> values(size);
                for (std::size_t i = 0; i < size; ++i)
                    values[i] = pattern.value(random, i);
                std::vector<Value> expected = values;
                std::sort(expected.begin(), expected.end());
                parallelSort(values, threads);
                ASSERT_EQ(values, expected)
                    << pattern.name << ", " << size << " values, " << threads << " threads";
            }
}

TEST(ParallelSort, GivesWhatASerialSortGives) {
    expectSortedAsSerially(integerPatterns());
}

TEST(ParallelSort, SortsDoublesAsNumbers) {
    expectSortedAsSerially(realPatterns());
}

} // namespace
} // namespace quilbo
