#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <numbers>

namespace quilbo {

// The natural logarithm of a uniform draw in (0, 1] from a table of 512 cells of the mantissa
// and four terms of the series of log(1 + r), |r| <= 2^-10. Its error and portableLog's together
// stay within `fastLogError`: the roundings of the sum, near 2^-47 at the smallest uniforms,
// outweigh the series' remainder, below 2^-50.
struct LogCell {
    double reciprocal; // of the cell's centre
    double log;        // of the cell's centre
};
inline constexpr int logCellBits = 9;
extern const std::array<LogCell, 1 << logCellBits> logCells;
inline constexpr double fastLogError = 0x1.0p-44;

inline double fastLog(double unit) {
    constexpr int mantissaBits = 52;
    constexpr std::uint64_t one = 0x3FF0000000000000ULL;
    constexpr std::uint64_t mantissaMask = (std::uint64_t{1} << mantissaBits) - 1;
    constexpr int cellShift = mantissaBits - logCellBits;
    const auto bits = std::bit_cast<std::uint64_t>(unit);
    const auto exponent = static_cast<double>(static_cast<int>(bits >> mantissaBits) - 1023);
    const std::uint64_t mantissa = bits & mantissaMask;
    const std::uint64_t cell = mantissa >> cellShift;
    const std::uint64_t centre = (cell << cellShift) | (std::uint64_t{1} << (cellShift - 1));
    // Both lie in [1, 2) within a cell of each other, so the difference is exact.
    const double offset =
        std::bit_cast<double>(mantissa | one) - std::bit_cast<double>(centre | one);
    const double r = offset * logCells[cell].reciprocal;
    const double square = r * r;
    const double series = r + square * (-0.5 + r * (1.0 / 3.0)) + square * square * -0.25;
    return (exponent * std::numbers::ln2 + logCells[cell].log) + series;
}

// Inversion of the geometric law: P(more than g spins) = (1 - p)^g = P(U <= (1 - p)^g), so the
// spins without a hit before the next one are log(U) / log(1 - p) rounded down. The fast logarithm
// settles it wherever the quotient lies further from a whole number than that logarithm's error can
// carry it; the rest is left to the exact rule.
class GeometricGap {
public:
    explicit GeometricGap(double hitChance);

    double logOfMiss() const { return logOfMiss_; }
    double reciprocalLogOfMiss() const { return reciprocal_; }

    // The gap, or -1 where only the exact rule can tell. The exact gap is never negative, so
    // truncation rounds down wherever it lies.
    std::int64_t fastOrUnsettled(double unit) const {
        const double gap = fastLog(unit) * reciprocal_;
        const auto low = static_cast<std::int64_t>(gap - margin_);
        const auto high = static_cast<std::int64_t>(gap + margin_);
        return low == high ? low : -1;
    }

private:
    double logOfMiss_;
    double reciprocal_;
    double margin_;
};

} // namespace quilbo
