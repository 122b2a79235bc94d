#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/model/portablemath.h"
#include "analysis/simulate/geometricgap.h"
#include "analysis/simulate/playrandom.h"

namespace quilbo {
namespace {

constexpr double grid = 0x1.0p-53; // the step of the uniforms a play draws

// Uniforms where a fast logarithm goes wrong first: both ends, every power of two and every
// cell edge of the mantissa with their neighbours.
std::vector<double> edgeUnits() {
    std::vector<double> units = {grid, 2 * grid, 3 * grid, 1.0 - grid, 1.0 - 2 * grid, 1.0};
    for (int exponent = -53; exponent <= -1; ++exponent)
        for (int cell = 0; cell <= (1 << logCellBits); ++cell) {
            const double edge =
                std::ldexp(1.0 + static_cast<double>(cell) / (1 << logCellBits), exponent);
            for (const double unit : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1.0),
                                      edge - grid, edge + grid, edge - 2 * grid, edge + 2 * grid})
                if (unit > 0 && unit <= 1)
                    units.push_back(unit);
        }
    return units;
}

// Plenty drawn as a play draws them, and as many again scaled down by powers of two.
std::vector<double> drawnUnits(int drawn) {
    std::vector<double> units;
    PlayRandom random(2024, 0);
    for (int i = 0; i < drawn; ++i)
        units.push_back(random.nextOpenUnit());
    // Small uniforms are rare in a play's draws but give the longest gaps.
    for (int i = 0; i < drawn; ++i)
        units.push_back(std::ldexp(random.nextOpenUnit(), -1 - static_cast<int>(i % 52)));
    return units;
}

TEST(FastLog, StaysWithinItsErrorOfThePortableLogarithm) {
    double worst = 0;
    double worstUnit = 0;
    for (const auto& units : {edgeUnits(), drawnUnits(1 << 23)})
        for (const double unit : units) {
            const double error = std::abs(fastLog(unit) - portableLog(unit));
            if (error > worst) {
                worst = error;
                worstUnit = unit;
            }
        }
    EXPECT_LE(worst, fastLogError) << "at " << worstUnit;
}

// The chances of a hit a machine can have, from the rarest draw to one that always hits.
const double hitChances[] = {1.0 / 65535, 1.0 / 1000, 2.0 / 631, 3.0 / 200,       1.0 / 67,
                             0.25,        0.5,        0.9,       1.0 - 0x1.0p-20, 1.0};

// A uniform with its logarithm, worked out once for all the hit chances.
struct Unit {
    double unit;
    double log;
};

std::vector<Unit> withLogs(const std::vector<double>& units) {
    std::vector<Unit> logged;
    for (const double unit : units)
        logged.push_back({unit, portableLog(unit)});
    return logged;
}

// The two exact rules the kernels had before the fast logarithm: the quotient, and the product
// by the reciprocal.
std::int64_t byQuotient(const GeometricGap& gap, const Unit& unit) {
    return static_cast<std::int64_t>(unit.log / gap.logOfMiss());
}
std::int64_t byProduct(const GeometricGap& gap, const Unit& unit) {
    return static_cast<std::int64_t>(unit.log * gap.reciprocalLogOfMiss());
}

void expectSettledAsExactly(const GeometricGap& gap, const Unit& unit, int& unsettled) {
    const std::int64_t fast = gap.fastOrUnsettled(unit.unit);
    if (fast < 0) {
        ++unsettled;
        return;
    }
    ASSERT_EQ(fast, byQuotient(gap, unit)) << "at " << unit.unit;
    ASSERT_EQ(fast, byProduct(gap, unit)) << "at " << unit.unit;
}

TEST(GeometricGap, SettlesOnlyWhatTheExactRulesGive) {
    const std::vector<Unit> edges = withLogs(edgeUnits());
    const std::vector<Unit> drawn = withLogs(drawnUnits(1 << 20));
    for (const double chance : hitChances) {
        const GeometricGap gap(chance);
        int unsettled = 0;
        for (const Unit& unit : edges)
            expectSettledAsExactly(gap, unit, unsettled);
        unsettled = 0;
        for (const Unit& unit : drawn)
            expectSettledAsExactly(gap, unit, unsettled);
        // Drawn gaps next to a whole number are rare; a sure hit always has a gap of exactly 0.
        if (chance < 1) {
            EXPECT_LT(unsettled, 4) << chance;
        }
    }
}

// The uniforms on the grid nearest to (1 - p)^n, whose gaps lie as near a whole number as the
// draws allow: where the fast logarithm's error would show first.
TEST(GeometricGap, HandsGapsNextToAWholeNumberToTheExactRules) {
    for (const double chance : hitChances) {
        const GeometricGap gap(chance);
        int unsettled = 0;
        for (std::int64_t whole = 0; whole < 40'000; whole += 1 + whole / 16) {
            const double threshold = portableExp(static_cast<double>(whole) * gap.logOfMiss());
            const double nearest = std::round(threshold / grid) * grid;
            for (int step = -3; step <= 3; ++step) {
                const double unit = nearest + step * grid;
                if (!(unit > 0 && unit <= 1)) // a sure hit has no uniform for a gap above 0
                    continue;
                expectSettledAsExactly(gap, {unit, portableLog(unit)}, unsettled);
            }
        }
        if (chance < 0.01) {
            EXPECT_GT(unsettled, 0) << chance; // the exact rules are reached here
        }
    }
}

} // namespace
} // namespace quilbo
