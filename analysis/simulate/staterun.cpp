#include "analysis/simulate/staterun.h"

#include "analysis/kernelrun.h"
#include "analysis/simulate/statekernel.h"

namespace quilbo {

RunOfPlays runStatePlays(const StateRunRequest& request) {
    const StateKernel kernel(request.machine, request.shop);
    return runKernelPlays(
        kernel, [&kernel](const PlayTotals& totals) { return kernel.yenOf(totals); },
        {request.plays, request.hours, request.seed, request.threads, request.control});
}

} // namespace quilbo
