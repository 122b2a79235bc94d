#include "ui/analysis/analysishistogramchart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "analysis/reportlines.h"
#include "settings/numbertext.h"
#include "ui/analysis/analysischartaxis.h"
#include "ui/analysis/analysistexts.h"

namespace quilbo {

namespace {

const QColor lossColour(0xD8, 0x60, 0x60);
const QColor gainColour(0x40, 0x70, 0xC8);
const QColor zeroColour(0x60, 0x60, 0x60);

struct Marker {
    std::size_t percentile; // index into balancePercentiles
    QPen pen;
};

// The median and the 5 and 95 percentiles.
const std::array<Marker, 3> markers{{
    {0, QPen(QColor(0xE0, 0x80, 0x00), 1.5, Qt::DashLine)},
    {2, QPen(QColor(0x10, 0x10, 0x10), 2.0)},
    {4, QPen(QColor(0xE0, 0x80, 0x00), 1.5, Qt::DashLine)},
}};

QString numberText(double value) {
    return qText(formatNumber(value));
}

} // namespace

AnalysisHistogramChart::AnalysisHistogramChart(QWidget* parent)
    : AnalysisChart(parent) {}

void AnalysisHistogramChart::showReport(const AnalysisReport& report) {
    language_ = report.setup.language;
    bins_ = report.simulated.balance.histogram;
    percentiles_ = report.simulated.balance.percentiles;
    update();
}

void AnalysisHistogramChart::draw(QPainter& painter, const QRectF& whole) const {
    const ReportWording& words = reportWording(language_);
    QRectF area = drawTitle(painter, whole, qText(words.histogramHeading));
    if (bins_.empty())
        return;
    std::vector<LegendEntry> legend;
    for (const Marker& marker : markers)
        legend.push_back({qText(percentileLabel(words, marker.percentile) + " " +
                                formatNumber(percentiles_[marker.percentile])),
                          marker.pen, Qt::NoBrush});
    area = drawLegend(painter, area, legend);

    std::int64_t most = 1;
    for (const BalanceBin& bin : bins_)
        most = std::max(most, bin.plays);
    const std::vector<double> countTicks = axisTicks(0, static_cast<double>(most), 5);
    const QFontMetrics metrics(painter.font());
    double labelWidth = 0;
    for (const double tick : countTicks)
        labelWidth = std::max<double>(labelWidth, metrics.horizontalAdvance(numberText(tick)));
    const QString caption = qText(analysisTexts.playsCaption);
    labelWidth = std::max<double>(labelWidth, metrics.horizontalAdvance(caption));
    const QRectF plot = area.adjusted(labelWidth + 8, metrics.height() * 2.0, -metrics.height(),
                                      -metrics.height() - 8);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QRectF(area.left(), area.top(), labelWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);

    const auto from = static_cast<double>(bins_.front().from);
    const auto to = static_cast<double>(bins_.back().to);
    const ChartScale x(from, to, plot.left(), plot.right());
    const ChartScale y(0, countTicks.back(), plot.bottom(), plot.top());
    drawValueAxis(painter, plot, y, countTicks, numberText);

    painter.setPen(Qt::NoPen);
    for (const BalanceBin& bin : bins_) {
        const QRectF bar(QPointF(x.position(static_cast<double>(bin.from)) + 0.5,
                                 y.position(static_cast<double>(bin.plays))),
                         QPointF(x.position(static_cast<double>(bin.to)) - 0.5, plot.bottom()));
        painter.fillRect(bar, bin.to <= 0 ? lossColour : gainColour);
    }
    drawBottomAxis(painter, plot, x,
                   axisTicks(from, to, std::max(2, static_cast<int>(plot.width() / 60))),
                   numberText);
    if (from < 0 && to > 0) {
        painter.setPen(QPen(zeroColour, 1, Qt::DotLine));
        painter.drawLine(QPointF(x.position(0), plot.top()), QPointF(x.position(0), plot.bottom()));
    }
    for (const Marker& marker : markers) {
        const double at = x.position(static_cast<double>(percentiles_[marker.percentile]));
        painter.setPen(marker.pen);
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
}

} // namespace quilbo
