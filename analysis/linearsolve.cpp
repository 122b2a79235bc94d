#include "analysis/linearsolve.h"

#include <cmath>
#include <utility>

namespace quilbo {

std::optional<Matrix> solveLinear(Matrix a, Matrix right) {
    const std::size_t n = a.size();
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-300)
            return std::nullopt;
        std::swap(a[pivot], a[column]);
        std::swap(right[pivot], right[column]);
        for (std::size_t row = column + 1; row < n; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (std::size_t k = column; k < n; ++k)
                a[row][k] -= factor * a[column][k];
            for (std::size_t k = 0; k < right[row].size(); ++k)
                right[row][k] -= factor * right[column][k];
        }
    }
    for (std::size_t row = n; row-- > 0;) {
        for (std::size_t k = 0; k < right[row].size(); ++k) {
            double value = right[row][k];
            for (std::size_t j = row + 1; j < n; ++j)
                value -= a[row][j] * right[j][k];
            right[row][k] = value / a[row][row];
        }
    }
    return right;
}

} // namespace quilbo
