#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/simulate/floordivisor.h"

namespace quilbo {
namespace {

std::int64_t referenceFloor(std::int64_t numerator, std::int64_t divisor) {
    const std::int64_t quotient = numerator / divisor;
    return quotient - (numerator % divisor != 0 && numerator < 0 ? 1 : 0);
}

TEST(FloorDivisor, RoundsTowardsMinusInfinityAsIntegerDivisionWould) {
    // Where the division changes from 32 to 64 bits, and far beyond.
    constexpr std::int64_t edge = std::int64_t{1} << 30;
    constexpr std::int64_t far = std::int64_t{1} << 52;
    const std::int64_t divisors[] = {1,   2,         3,        7,    11,       50,
                                     261, 1'000'003, edge - 1, edge, edge + 1, far + 1};
    std::vector<std::int64_t> numerators = {std::numeric_limits<std::int64_t>::max(),
                                            std::numeric_limits<std::int64_t>::min() + 1};
    for (std::int64_t offset = -3; offset <= 3; ++offset)
        for (const std::int64_t around :
             {std::int64_t{0}, edge, -edge, edge / 3, -edge / 7, far, -far})
            numerators.push_back(around + offset);
    for (const std::int64_t divisor : divisors)
        for (std::int64_t multiple = -5; multiple <= 5; ++multiple)
            for (std::int64_t offset = -1; offset <= 1; ++offset)
                numerators.push_back(multiple * divisor + offset);

    for (const std::int64_t divisor : divisors) {
        const FloorDivisor division(divisor);
        for (const std::int64_t numerator : numerators) {
            ASSERT_EQ(division.floorOf(numerator), referenceFloor(numerator, divisor))
                << numerator << " / " << divisor;
            ASSERT_EQ(division.ceilOf(numerator), -referenceFloor(-numerator, divisor))
                << numerator << " / " << divisor;
        }
    }
}

} // namespace
} // namespace quilbo
