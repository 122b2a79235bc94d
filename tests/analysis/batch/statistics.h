#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/batch/simulatedfigures.h"

namespace quilbo::testing {

// The largest gap between the empirical distribution functions of two samples.
inline double kolmogorovSmirnovDistance(std::span<const std::int64_t> sampleA,
                                        std::span<const std::int64_t> sampleB) {
    std::vector<std::int64_t> a(sampleA.begin(), sampleA.end());
    std::vector<std::int64_t> b(sampleB.begin(), sampleB.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const auto n = static_cast<double>(a.size());
    const auto m = static_cast<double>(b.size());
    double distance = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t value = std::min(a[i], b[j]);
        while (i < a.size() && a[i] == value)
            ++i;
        while (j < b.size() && b[j] == value)
            ++j;
        distance =
            std::max(distance, std::fabs(static_cast<double>(i) / n - static_cast<double>(j) / m));
    }
    return distance;
}

// The distance two samples of one law pass with a chance of about 1 in 10^4.
inline double kolmogorovSmirnovBound(std::size_t n, std::size_t m) {
    const auto a = static_cast<double>(n);
    const auto b = static_cast<double>(m);
    return 2.23 * std::sqrt((a + b) / (a * b));
}

inline void expectSameEstimate(const Estimate& a, const Estimate& b, double standardErrors,
                               const std::string& what) {
    ASSERT_EQ(a.known(), b.known()) << what;
    if (!a.known())
        return;
    const double spread = std::hypot(a.standardError, b.standardError);
    if (!(spread > 0)) {
        EXPECT_DOUBLE_EQ(a.value, b.value) << what;
        return;
    }
    EXPECT_LE(std::fabs(a.value - b.value), standardErrors * spread)
        << what << ": " << a.value << " and " << b.value << ", standard error " << spread;
}

// A simulated mean against its exact value, in the simulation's standard errors.
inline void expectNearExact(const Estimate& simulated, double exact, double standardErrors,
                            const std::string& what) {
    ASSERT_TRUE(simulated.known()) << what;
    EXPECT_LE(std::fabs(simulated.value - exact), standardErrors * simulated.standardError)
        << what << ": simulated " << simulated.value << " ± " << simulated.standardError
        << ", exact " << exact;
}

// A simulated share of `trials` against its exact chance, in the standard errors that chance
// gives; a chance of 0 or 1 must come out exactly.
inline void expectShareNearExact(const Estimate& simulated, double exact, std::int64_t trials,
                                 double standardErrors, const std::string& what) {
    ASSERT_TRUE(simulated.known()) << what;
    const double error = std::sqrt(exact * (1.0 - exact) / static_cast<double>(trials));
    EXPECT_LE(std::fabs(simulated.value - exact), standardErrors * error)
        << what << ": simulated " << simulated.value << ", exact " << exact << " ± " << error;
}

} // namespace quilbo::testing
