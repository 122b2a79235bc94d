#pragma once

#include <cstdint>

#include "analyzeoptions.h"
#include "batchrun.h"
#include "exactmodel.h"
#include "machine.h"
#include "simulatedfigures.h"

namespace quilbo {

// Everything a report shows: what was run, what the run gave and what the model says.
struct AnalysisReport {
    AnalyzeOptions options;
    std::uint64_t seed = 0;
    int threads = 1;
    double seconds = 0;
    bool complete = true;
    Machine machine;
    SimulatedFigures simulated;
    ExactModel exact;

    // The hours of one play as played: whole spins at the spins per hour.
    double hoursPerPlay() const;
};

RunRequest runRequest(const AnalyzeOptions& options, std::uint64_t seed, int threads);

// Puts the run's figures beside the model's.
AnalysisReport analysisReport(const AnalyzeOptions& options, const RunRequest& request,
                              RunResult result, double seconds);

} // namespace quilbo
