#pragma once

#include <optional>
#include <vector>

namespace quilbo {

using Matrix = std::vector<std::vector<double>>;

// Solves a x = b for each column b of `right` by Gaussian elimination with partial pivoting;
// none when a is singular.
std::optional<Matrix> solveLinear(Matrix a, Matrix right);

} // namespace quilbo
