#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace quilbo {

// Sums of a few values of independent samples and of their pairwise products, from which the
// mean of any of them, or the ratio of two means, follows with its standard error.
template <std::size_t N> struct MomentSums {
    std::int64_t samples = 0;
    std::array<double, N> sums{};
    std::array<std::array<double, N>, N> products{};

    void add(const std::array<double, N>& values) {
        ++samples;
        for (std::size_t i = 0; i < N; ++i) {
            sums[i] += values[i];
            for (std::size_t j = 0; j < N; ++j)
                products[i][j] += values[i] * values[j];
        }
    }

    MomentSums& operator+=(const MomentSums& other) {
        samples += other.samples;
        for (std::size_t i = 0; i < N; ++i) {
            sums[i] += other.sums[i];
            for (std::size_t j = 0; j < N; ++j)
                products[i][j] += other.products[i][j];
        }
        return *this;
    }

    double mean(std::size_t i) const { return sums[i] / static_cast<double>(samples); }

    double covariance(std::size_t i, std::size_t j) const {
        const auto n = static_cast<double>(samples);
        return (products[i][j] - sums[i] * sums[j] / n) / (n - 1);
    }

    // The ratio of the means of values i and j, and its standard error by the delta method.
    std::array<double, 2> ratio(std::size_t i, std::size_t j) const {
        const double r = sums[i] / sums[j];
        const double spread =
            covariance(i, i) - 2 * r * covariance(i, j) + r * r * covariance(j, j);
        const double meanJ = mean(j);
        return {r, std::sqrt(std::fmax(spread, 0.0) / static_cast<double>(samples)) /
                       std::fabs(meanJ)};
    }
};

} // namespace quilbo
