#include "analysis/simulate/geometricgap.h"

#include <cmath>

#include "analysis/model/portablemath.h"

namespace quilbo {

namespace {

std::array<LogCell, 1 << logCellBits> makeLogCells() {
    std::array<LogCell, 1 << logCellBits> cells{};
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const double centre = 1.0 + (static_cast<double>(cell) + 0.5) / cells.size();
        cells[cell] = {1.0 / centre, portableLog(centre)};
    }
    return cells;
}

} // namespace

const std::array<LogCell, 1 << logCellBits> logCells = makeLogCells();

// The gap moves by |1 / log(1 - p)| for each unit of error in the logarithm; 16 times the fast
// logarithm's error also covers the few roundings of the product and of the exact rule.
GeometricGap::GeometricGap(double hitChance)
    : logOfMiss_(portableLog1p(-hitChance))
    , reciprocal_(1.0 / logOfMiss_)
    , margin_(std::abs(reciprocal_) * fastLogError * 16) {}

} // namespace quilbo
