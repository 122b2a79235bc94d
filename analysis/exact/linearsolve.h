#pragma once

#include <optional>
#include <vector>

namespace quilbo {

using Matrix = std::vector<std::vector<double>>;

// Solves x = r + q x for each column r of `right`, where q holds chances (its diagonal is not
// read) and `exits` the chance of leaving from each row, so that a row of q and its exit add
// up to 1. The diagonal of 1 - q is taken as the exit plus the row's other chances, and the
// elimination only adds terms of one sign to them (Grassmann, Taksar and Heyman): a chain that
// is left once in 10^18 stays keeps all its digits. None when some row is never left.
std::optional<Matrix> solveWithExits(Matrix q, std::vector<double> exits, Matrix right);

} // namespace quilbo
