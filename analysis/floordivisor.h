#pragma once

#include <cstdint>

namespace quilbo {

// Division rounded towards minus infinity by a fixed positive divisor, as a multiplication by
// its reciprocal made exact by a correction of the remainder: no integer division on the way
// for numerators within 2^52, where the product is off by less than one.
class FloorDivisor {
public:
    explicit FloorDivisor(std::int64_t divisor)
        : divisor_(divisor)
        , reciprocal_(1.0 / static_cast<double>(divisor)) {}

    std::int64_t divisor() const { return divisor_; }

    std::int64_t floorOf(std::int64_t numerator) const {
        if (numerator > exactLimit || numerator < -exactLimit)
            return slowFloorOf(numerator);
        auto quotient = static_cast<std::int64_t>(static_cast<double>(numerator) * reciprocal_);
        std::int64_t remainder = numerator - quotient * divisor_;
        while (remainder < 0) {
            --quotient;
            remainder += divisor_;
        }
        while (remainder >= divisor_) {
            ++quotient;
            remainder -= divisor_;
        }
        return quotient;
    }

    std::int64_t ceilOf(std::int64_t numerator) const { return -floorOf(-numerator); }

private:
    static constexpr std::int64_t exactLimit = std::int64_t{1} << 52;

    std::int64_t slowFloorOf(std::int64_t numerator) const {
        const std::int64_t quotient = numerator / divisor_;
        return quotient - (numerator % divisor_ < 0 ? 1 : 0);
    }

    std::int64_t divisor_;
    double reciprocal_;
};

} // namespace quilbo
