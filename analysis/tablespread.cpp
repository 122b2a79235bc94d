#include "analysis/tablespread.h"

#include "analysis/tablekernel.h"

namespace quilbo {

BalanceSpread tableBalanceSpread(const TableRunRequest& request) {
    const TableKernel kernel(request.machine);
    return kernelBalanceSpread(
        kernel, [&](const PlayTotals& totals) { return yenOf(request.machine, totals); },
        request.plays, request.hours, request.seed, request.threads, request.control);
}

} // namespace quilbo
