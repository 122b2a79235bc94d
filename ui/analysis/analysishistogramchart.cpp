#include "ui/analysis/analysishistogramchart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "analysis/report/reportlines.h"
#include "chart/axisticks.h"
#include "chart/chartnumber.h"
#include "ui/analysis/analysistexts.h"
#include "ui/chart/chartcolours.h"

namespace quilbo {

namespace {

using Colours = AnalysisChartColours;

// One table feeds both the legend and the lines in the plot, so their pens cannot differ.
struct Marker {
    std::size_t percentile; // index into balancePercentiles
    QPen pen;
};

// The median and the 5 and 95 percentiles.
const std::array<Marker, 3> markers{{
    {0, QPen(QColor(Colours::outerPercentile), 1.5, Qt::DashLine)},
    {2, QPen(QColor(Colours::median), 2.0)},
    {4, QPen(QColor(Colours::outerPercentile), 1.5, Qt::DashLine)},
}};

} // namespace

std::vector<double> binEdgeTicks(const std::vector<BalanceBin>& bins, int maxTicks) {
    if (bins.empty())
        return {};
    // The width of the first bin goes along as the last argument, so bins are taken to be equally
    // wide. Bins of 5000 from -20000 to 30000 pass -20000, 30000, maxTicks and 5000.
    return axisTicks(static_cast<double>(bins.front().from), static_cast<double>(bins.back().to),
                     maxTicks, static_cast<double>(bins.front().to - bins.front().from));
}

AnalysisHistogramChart::AnalysisHistogramChart(QWidget* parent)
    : AnalysisChart(parent) {}

void AnalysisHistogramChart::keep(const AnalysisReport& report) {
    bins_ = report.simulated.balance.histogram;
    percentiles_ = report.simulated.balance.percentiles;
}

void AnalysisHistogramChart::drawChart(QPainter& painter, const QRectF& whole) const {
    const ReportWording& words = reportWording(language());
    QRectF area = drawTitle(painter, whole, qText(words.histogramHeading));
    if (bins_.empty())
        return;
    std::vector<LegendEntry> legend;
    legend.reserve(markers.size());
    for (const Marker& marker : markers)
        legend.push_back({qText(percentileLabel(words, marker.percentile) + " " +
                                groupedNumber(percentiles_[marker.percentile])),
                          lineMark(marker.pen)});
    area = drawLegend(painter, area, legend);

    std::int64_t most = 1;
    for (const BalanceBin& bin : bins_)
        most = std::max(most, bin.plays);
    const std::vector<double> countTicks = axisTicks(0, static_cast<double>(most), 5);
    const QFontMetrics metrics(painter.font());
    double labelWidth = widestLabel(metrics, countTicks);
    const QString caption = qText(analysisTexts.playsCaption);
    labelWidth = std::max<double>(labelWidth, metrics.horizontalAdvance(caption));
    const QRectF plot = area.adjusted(labelWidth + 8, metrics.height() * 2.0, -metrics.height(),
                                      -metrics.height() - 8);
    painter.setPen(QColor(Colours::text));
    painter.drawText(QRectF(area.left(), area.top(), labelWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);

    const auto from = static_cast<double>(bins_.front().from);
    const auto to = static_cast<double>(bins_.back().to);
    const ChartScale x(from, to, plot.left(), plot.right());
    const ChartScale y(0, countTicks.back(), plot.bottom(), plot.top());
    paintAxis(painter, axis(AxisSide::left, plot, y, countTicks));

    painter.setPen(Qt::NoPen);
    for (const BalanceBin& bin : bins_) {
        const QRectF bar(QPointF(x.position(static_cast<double>(bin.from)) + 0.5,
                                 y.position(static_cast<double>(bin.plays))),
                         QPointF(x.position(static_cast<double>(bin.to)) - 0.5, plot.bottom()));
        painter.fillRect(bar, QColor(bin.to <= 0 ? Colours::loss : Colours::gain));
    }
    paintAxis(painter, axis(AxisSide::bottom, plot, x,
                            binEdgeTicks(bins_, std::max(2, static_cast<int>(plot.width() / 60)))));
    if (from < 0 && to > 0) {
        painter.setPen(QPen(QColor(Colours::zeroLine), 1, Qt::DotLine));
        painter.drawLine(QPointF(x.position(0), plot.top()), QPointF(x.position(0), plot.bottom()));
    }
    for (const Marker& marker : markers) {
        const double at = x.position(static_cast<double>(percentiles_[marker.percentile]));
        painter.setPen(marker.pen);
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
}

} // namespace quilbo
