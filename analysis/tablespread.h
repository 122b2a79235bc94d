#pragma once

#include "analysis/batch/balancespread.h"
#include "analysis/kernelspread.h"
#include "analysis/tablerun.h"

namespace quilbo {

// The balance over the hours of a table machine's run, as kernelBalanceSpread gives it.
BalanceSpread tableBalanceSpread(const TableRunRequest& request);

} // namespace quilbo
