#pragma once

#include "analysis/batch/balancespread.h"
#include "analysis/simulate/staterun.h"

namespace quilbo {

// The balance over the hours of a state machine's run, as kernelBalanceSpread gives it.
BalanceSpread stateBalanceSpread(const StateRunRequest& request);

} // namespace quilbo
