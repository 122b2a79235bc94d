#pragma once

#include <cstdint>
#include <vector>

#include "analysis/batch/balancespread.h"
#include "analysis/batch/batchrun.h"
#include "analysis/batch/simulatedfigures.h"
#include "analysis/exact/exactmodel.h"
#include "analysis/model/machine.h"
#include "analysis/report/reportwording.h"
#include "settings/settings.h"

namespace quilbo {

// What an analysis plays and how it reports.
struct AnalysisSetup {
    SettingsRecord settings;
    double hours = 8;
    std::int64_t spinsPerPlay = 0; // hours times spins per hour, rounded down
    std::int64_t plays = 10000;
    ReportLanguage language = ReportLanguage::japanese;
    KernelChoice kernel = KernelChoice::skipAhead;
};

// Everything a report shows: what was run, what the run gave and what the model says.
struct AnalysisReport {
    AnalysisSetup setup;
    std::uint64_t seed = 0;
    int threads = 1;
    double seconds = 0;
    bool complete = true;
    Machine machine;
    SimulatedFigures simulated;
    ExactModel exact;
    // Empty when the run noted no checkpoints.
    BalanceSpread spread;

    // The hours of one play as played: whole spins at the spins per hour.
    double hoursPerPlay() const;
};

// The run of a report, noting the balances hour by hour on the way.
RunRequest runRequest(const AnalysisSetup& setup, std::uint64_t seed, int threads);

// Puts the run's figures beside the model's.
AnalysisReport analysisReport(const AnalysisSetup& setup, const RunRequest& request,
                              RunResult result, double seconds);

} // namespace quilbo
