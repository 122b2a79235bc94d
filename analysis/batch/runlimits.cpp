#include "analysis/batch/runlimits.h"

namespace quilbo {

bool balanceFits(const Machine& machine, std::int64_t spins) {
    return balanceBound(machine, spins) < maxBalanceYen;
}

} // namespace quilbo
