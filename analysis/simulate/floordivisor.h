#pragma once

#include <cstdint>

namespace quilbo {

// Division rounded towards minus infinity by a fixed positive divisor. Operands within 2^30,
// as those of a play are but for the longest, go through a 32-bit division; measured here, a
// multiplication by the reciprocal with its correction cost more than either division.
class FloorDivisor {
public:
    explicit FloorDivisor(std::int64_t divisor)
        : divisor_(divisor) {}

    std::int64_t floorOf(std::int64_t numerator) const {
        if (numerator > narrowLimit || numerator < -narrowLimit || divisor_ > narrowLimit)
            return floorOf<std::int64_t>(numerator, divisor_);
        return floorOf<std::int32_t>(static_cast<std::int32_t>(numerator),
                                     static_cast<std::int32_t>(divisor_));
    }

    std::int64_t ceilOf(std::int64_t numerator) const { return -floorOf(-numerator); }

private:
    static constexpr std::int64_t narrowLimit = std::int64_t{1} << 30;

    template <class Integer> static std::int64_t floorOf(Integer numerator, Integer divisor) {
        const Integer quotient = numerator / divisor;
        return quotient - (numerator % divisor < 0 ? 1 : 0);
    }

    std::int64_t divisor_;
};

} // namespace quilbo
