#include "analysis/exact/linearsolve.h"

namespace quilbo {

std::optional<Matrix> solveWithExits(Matrix q, std::vector<double> exits, Matrix right) {
    const std::size_t n = q.size();
    std::vector<double> diagonal(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double d = exits[k];
        for (std::size_t j = k + 1; j < n; ++j)
            d += q[k][j];
        if (!(d > 0))
            return std::nullopt;
        diagonal[k] = d;
        // Row i takes row k's share of its chance q_ik: its way out through k.
        for (std::size_t i = k + 1; i < n; ++i) {
            const double factor = q[i][k] / d;
            if (factor == 0)
                continue;
            for (std::size_t j = k + 1; j < n; ++j)
                if (j != i)
                    q[i][j] += factor * q[k][j];
            exits[i] += factor * exits[k];
            for (std::size_t c = 0; c < right[i].size(); ++c)
                right[i][c] += factor * right[k][c];
        }
    }
    for (std::size_t k = n; k-- > 0;)
        for (std::size_t c = 0; c < right[k].size(); ++c) {
            double value = right[k][c];
            for (std::size_t j = k + 1; j < n; ++j)
                value += q[k][j] * right[j][c];
            right[k][c] = value / diagonal[k];
        }
    return right;
}

} // namespace quilbo
