#include "ui/analysis/machinejob.h"

#include <chrono>

#include "analysis/batch/staterun.h"
#include "analysis/exact/exactfigures.h"

namespace quilbo {

MachineJob::MachineJob(MachineDocument document, const ReportRun& run,
                       std::function<void()> finished)
    : run_(run)
    , onFinished_(std::move(finished))
    , report_{std::move(document), {}, {}}
    , thread_([this] { work(); }) {}

MachineJob::~MachineJob() {
    leaving_.store(true, std::memory_order_relaxed);
    requestStop();
}

void MachineJob::work() {
    const auto start = std::chrono::steady_clock::now();
    const MachineDocument& document = report_.document;
    report_.exact = exactFigures(document.machine, document.shop, run_.hours);
    report_.simulated = runFigures(runStatePlays({document.machine, document.shop, run_.plays,
                                                  run_.hours, run_.seed, run_.threads, &control_}),
                                   document.machine, run_.threads);
    if (leaving_.load(std::memory_order_relaxed))
        return; // no one will read a report
    run_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    finished_.store(true, std::memory_order_release);
    onFinished_();
}

} // namespace quilbo
