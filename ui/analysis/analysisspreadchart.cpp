#include "ui/analysis/analysisspreadchart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "analysis/report/reportlines.h"
#include "chart/axisticks.h"
#include "chart/chartnumber.h"
#include "ui/analysis/analysistexts.h"
#include "ui/chart/chartcolours.h"

namespace quilbo {

namespace {

using Colours = AnalysisChartColours;

const QPen medianPen(QColor(Colours::medianLine), 2.0);
const QPen zeroPen(QColor(Colours::zeroLine), 1, Qt::DotLine);

// Indices into balancePercentiles.
constexpr std::size_t lowest = 0;
constexpr std::size_t lowerQuartile = 1;
constexpr std::size_t median = 2;
constexpr std::size_t upperQuartile = 3;
constexpr std::size_t highest = 4;

} // namespace

// The base class is constructed before title_, so language() already returns its default here and
// the chart has a heading before the first report arrives.
AnalysisSpreadChart::AnalysisSpreadChart(QWidget* parent)
    : AnalysisChart(parent)
    , title_(reportWording(language()).spreadHeading) {}

void AnalysisSpreadChart::keep(const AnalysisReport& report) {
    title_ = spreadHeading(report, {.groupDigits = true});
    spread_ = report.spread;
}

void AnalysisSpreadChart::drawChart(QPainter& painter, const QRectF& whole) const {
    const ReportWording& words = reportWording(language());
    QRectF area = drawTitle(painter, whole, qText(title_));
    if (spread_.points.empty())
        return;
    // Names a band by the labels of its two percentiles. The index pairs used for the legend are
    // repeated in the band() calls below, so change both together.
    const auto range = [&](std::size_t from, std::size_t to) {
        return qText(
            fillIn(words.binRange, {percentileLabel(words, from), percentileLabel(words, to)}));
    };
    area = drawLegend(painter, area,
                      {{range(lowest, highest), bandMark(Colours::outerBand)},
                       {range(lowerQuartile, upperQuartile), bandMark(Colours::innerBand)},
                       {qText(percentileLabel(words, median)), lineMark(medianPen)}});

    // Starting from 0 keeps zero in the range whatever the balances are: points between 2000 and
    // 9000 give 0 to 9000. The zero line and the common start of the curves at (0, 0) rely on
    // this. Only the outermost percentiles are compared, since the others lie between them.
    double low = 0;
    double high = 0;
    for (const SpreadPoint& point : spread_.points) {
        low = std::min(low, static_cast<double>(point.percentiles[lowest]));
        high = std::max(high, static_cast<double>(point.percentiles[highest]));
    }
    const std::vector<double> balanceTicks = axisTicks(low, high, 6);
    const QFontMetrics metrics(painter.font());
    const double labelWidth = widestLabel(metrics, balanceTicks);
    // The half line above leaves room for a label centred on the top edge, and the space at the
    // right for the half of the last hour label that sticks out.
    const QRectF plot = area.adjusted(labelWidth + 8, metrics.height() / 2.0,
                                      -metrics.height() * 1.5, -metrics.height() - 8);
    const double hours = spread_.points.back().hours;
    const ChartScale x(0, hours, plot.left(), plot.right());
    // Spans the ticks rather than low and high, so the top and bottom edges of the plot each fall
    // on a tick.
    const ChartScale y(balanceTicks.front(), balanceTicks.back(), plot.bottom(), plot.top());
    paintAxis(painter, axis(AxisSide::left, plot, y, balanceTicks));
    // Allows one hour label per 70 pixels but no fewer than two: a plot 490 wide asks for at most
    // 7.
    paintAxis(painter,
              axis(AxisSide::bottom, plot, x,
                   axisTicks(0, hours, std::max(2, static_cast<int>(plot.width() / 70))),
                   [&](double tick) { return qText(fillIn(words.hours, {groupedNumber(tick)})); }));

    const auto pointAt = [&](double hoursPlayed, std::int64_t balance) {
        return QPointF(x.position(hoursPlayed), y.position(static_cast<double>(balance)));
    };
    // Goes out along the upper curve and back along the lower one, so the outline does not cross
    // itself. Points at 1 and 2 hours give the origin, above at 1, above at 2, below at 2, below
    // at 1, and drawPolygon() closes it.
    const auto band = [&](std::size_t below, std::size_t above) {
        QPolygonF polygon{pointAt(0, 0)};
        for (const SpreadPoint& point : spread_.points)
            polygon << pointAt(point.hours, point.percentiles[above]);
        for (auto point = spread_.points.rbegin(); point != spread_.points.rend(); ++point)
            polygon << pointAt(point->hours, point->percentiles[below]);
        return polygon;
    };
    // Without a pen the bands get no outline, which would widen them and blur where one ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Colours::outerBand));
    painter.drawPolygon(band(lowest, highest));
    painter.setBrush(QColor(Colours::innerBand));
    painter.drawPolygon(band(lowerQuartile, upperQuartile));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(zeroPen);
    painter.drawLine(QPointF(plot.left(), y.position(0)), QPointF(plot.right(), y.position(0)));
    // Starts at the origin like the bands, so the median stays inside them before the first point
    // too.
    QPolygonF medianLine{pointAt(0, 0)};
    for (const SpreadPoint& point : spread_.points)
        medianLine << pointAt(point.hours, point.percentiles[median]);
    painter.setPen(medianPen);
    painter.drawPolyline(medianLine);
}

} // namespace quilbo
