#include "analysis/simulate/statespread.h"

#include "analysis/kernelspread.h"
#include "analysis/simulate/statekernel.h"

namespace quilbo {

BalanceSpread stateBalanceSpread(const StateRunRequest& request) {
    const StateKernel kernel(request.machine, request.shop);
    return kernelBalanceSpread(
        kernel, [&](const PlayTotals& totals) { return kernel.yenOf(totals); }, request.plays,
        request.hours, request.seed, request.threads, request.control);
}

} // namespace quilbo
