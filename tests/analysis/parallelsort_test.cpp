#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "analysis/parallelsort.h"

namespace quilbo {
namespace {

struct Pattern {
    const char* name;
    std::function<std::int64_t(std::mt19937_64&, std::size_t)> value;
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all{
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

TEST(ParallelSort, GivesWhatASerialSortGives) {
    for (const Pattern& pattern : patterns())
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{1}, std::size_t{1023}, std::size_t{1024},
              std::size_t{65535}, std::size_t{70000}, std::size_t{400000}})
            for (const int threads : {1, 2, 3, 16, 300}) {
                std::mt19937_64 random(size + static_cast<std::size_t>(threads));
                std::vector<std::int64_t> values(size);
                for (std::size_t i = 0; i < size; ++i)
                    values[i] = pattern.value(random, i);
                std::vector<std::int64_t> expected = values;
                std::sort(expected.begin(), expected.end());
                parallelSort(values, threads);
                ASSERT_EQ(values, expected)
                    << pattern.name << ", " << size << " values, " << threads << " threads";
            }
}

} // namespace
} // namespace quilbo
