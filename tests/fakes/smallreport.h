#pragma once

#include "analysis/batch/batchrun.h"
#include "analysis/report/analysisreport.h"

namespace quilbo::testing {

// A run of the options' machine small enough for a test, of 400 plays of 8 hours.
inline AnalysisSetup smallRun(ReportLanguage language) {
    AnalysisSetup options;
    options.plays = 400;
    options.spinsPerPlay = 2800;
    options.language = language;
    return options;
}

// The report of `options` from the master seed 7, as if the run took a quarter of a second.
inline AnalysisReport reportOf(const AnalysisSetup& options, int threads) {
    const RunRequest request = runRequest(options, 7, threads);
    return analysisReport(options, request, runPlays(request), 0.25);
}

} // namespace quilbo::testing
