#pragma once

#include <string>

#include "analysis/report/analysisreport.h"
#include "ui/analysis/analysischart.h"

namespace quilbo {

// The balance of a run's plays over the hours of play: the median, and the bands from the
// 5 to the 95 and from the 25 to the 75 percentile, from a balance of 0 at the start.
class AnalysisSpreadChart : public AnalysisChart {
    Q_OBJECT
public:
    explicit AnalysisSpreadChart(QWidget* parent = nullptr);

protected:
    // A report without a spread leaves only the title.
    void keep(const AnalysisReport& report) override;
    void drawChart(QPainter& painter, const QRectF& area) const override;

private:
    std::string title_;
    BalanceSpread spread_;
};

} // namespace quilbo
