#pragma once

#include <array>
#include <vector>

#include "analysis/report/analysisreport.h"
#include "ui/analysis/analysischart.h"

namespace quilbo {

// The ticks of the balance axis under the bins, each on the edge of a bin.
std::vector<double> binEdgeTicks(const std::vector<BalanceBin>& bins, int maxTicks);

// The final balances of a run as a histogram, with the median and the 5 and 95 percentiles
// marked and the line between loss and gain.
class AnalysisHistogramChart : public AnalysisChart {
    Q_OBJECT
public:
    explicit AnalysisHistogramChart(QWidget* parent = nullptr);

protected:
    // An empty report leaves only the title.
    void keep(const AnalysisReport& report) override;
    void drawChart(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<BalanceBin> bins_;
    std::array<std::int64_t, balancePercentiles.size()> percentiles_{};
};

} // namespace quilbo
