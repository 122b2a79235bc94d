#include "ui/machines/spreadcomparisonchart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "chart/axisticks.h"
#include "chart/chartnumber.h"
#include "chart/chartscale.h"
#include "text/qttext.h"
#include "ui/chart/chartaxis.h"
#include "ui/chart/chartcolours.h"
#include "ui/chart/chartlegend.h"

namespace quilbo {

namespace {

using Colours = AnalysisChartColours;

constexpr double margin = 8;
constexpr double labelGap = 4;
constexpr int tickLength = 4;
// The bands lie over each other: each lets the others show through.
constexpr int bandAlpha = 56;

// Indices into balancePercentiles.
constexpr std::size_t lowerQuartile = 1;
constexpr std::size_t median = 2;
constexpr std::size_t upperQuartile = 3;

constexpr const char* titleText = u8"収支の推移（線：中央値、帯：25% 点〜75% 点）";
constexpr const char* balanceAxisText = u8"収支（円）";
constexpr const char* hoursText = u8"%1 時間";
constexpr const char* emptyText =
    u8"「比較する」を押すと、機種ごとの収支の推移をここに重ねて示します。";

const QPen zeroPen(QColor(Colours::zeroLine), 1, Qt::DotLine);

QColor seriesColour(std::size_t series) {
    return QColor(SeriesColours::lines[series % SeriesColours::lines.size()]);
}

QColor bandColour(std::size_t series) {
    QColor colour = seriesColour(series);
    colour.setAlpha(bandAlpha);
    return colour;
}

QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

SpreadComparisonChart::SpreadComparisonChart(QWidget* parent)
    : ChartView(parent) {
    setMinimumSize(320, 220);
}

void SpreadComparisonChart::showSpreads(std::vector<MachineSpread> spreads) {
    spreads_ = std::move(spreads);
    update();
}

void SpreadComparisonChart::draw(QPainter& painter, const QRectF& area,
                                 const QStringList& note) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor(Colours::background));
    painter.setPen(QColor(Colours::border));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    QRectF inside = paintPictureNote(painter, area.adjusted(margin, margin, -margin, -margin), note,
                                     QColor(Colours::text));
    const QFontMetrics metrics(painter.font());
    const double line = metrics.height();
    const auto takeRow = [&inside](double height) {
        const QRectF row(inside.left(), inside.top(), inside.width(), height);
        inside.setTop(inside.top() + height);
        return row;
    };

    painter.save();
    painter.setFont(boldOf(painter.font()));
    painter.setPen(QColor(Colours::title));
    painter.drawText(takeRow(QFontMetrics(painter.font()).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(titleText));
    painter.restore();
    drawn_.clear();
    bool anyPoint = false;
    double low = 0;
    double high = 0;
    double hours = 0;
    for (const MachineSpread& machine : spreads_)
        for (const SpreadPoint& point : machine.spread.points) {
            anyPoint = true;
            low = std::min(low, static_cast<double>(point.percentiles[lowerQuartile]));
            high = std::max(high, static_cast<double>(point.percentiles[upperQuartile]));
            hours = std::max(hours, point.hours);
        }
    if (!anyPoint) {
        painter.setPen(QColor(Colours::text));
        painter.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(emptyText));
        return;
    }

    inside.setTop(inside.top() + margin / 2);
    std::vector<LegendEntry> entries;
    for (std::size_t at = 0; at < spreads_.size(); ++at)
        entries.push_back(
            {spreads_[at].name, {.fill = bandColour(at), .line = QPen(seriesColour(at), 2)}});
    const LegendLook look{.markSize = {18, line * 0.6},
                          .markGap = 4,
                          .entryGap = 18,
                          .text = QColor(Colours::text),
                          .alignment = Qt::AlignLeft};
    std::size_t entry = 0;
    for (const std::vector<LegendEntry>& row : legendRows(metrics, entries, look, inside.width()))
        for (const QRectF& box : paintLegend(painter, takeRow(line), row, look)) {
            drawn_.push_back({entries[entry].text, box, seriesColour(entry)});
            ++entry;
        }
    inside.setTop(inside.top() + margin / 2);
    painter.setPen(QColor(Colours::text));
    painter.drawText(takeRow(line), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(balanceAxisText));
    inside.setTop(inside.top() + line / 2);

    const double bottom = inside.bottom() - tickLength - labelGap - line * 1.5;
    const std::vector<double> balanceTicks =
        axisTicks(low, high, std::max(2, static_cast<int>((bottom - inside.top()) / 40)));
    const QRectF plot(
        QPointF(inside.left() + widestLabel(metrics, balanceTicks) + labelGap + 2, inside.top()),
        QPointF(inside.right() - line * 1.5, bottom));
    const ChartScale x(0, hours, plot.left(), plot.right());
    const ChartScale y(balanceTicks.front(), balanceTicks.back(), plot.bottom(), plot.top());
    const AxisLook balanceLook{.grid = QColor(Colours::grid),
                               .tick = QColor(),
                               .label = QColor(Colours::text),
                               .line = QColor(Colours::axis),
                               .labelGap = labelGap};
    const AxisLook hoursLook{.grid = QColor(),
                             .tick = QColor(Colours::axis),
                             .label = QColor(Colours::text),
                             .line = QColor(Colours::axis),
                             .tickLength = tickLength,
                             .labelGap = labelGap};
    paintAxis(painter, {AxisSide::left, plot, y, balanceTicks, tickNumber, balanceLook});
    paintAxis(painter, {AxisSide::bottom, plot, x,
                        axisTicks(0, hours, std::max(2, static_cast<int>(plot.width() / 70))),
                        [](double tick) {
                            return QString::fromUtf8(hoursText).arg(qText(groupedNumber(tick)));
                        },
                        hoursLook});
    painter.setPen(zeroPen);
    painter.drawLine(QPointF(plot.left(), y.position(0)), QPointF(plot.right(), y.position(0)));

    // Every play starts from a balance of 0.
    const auto pointAt = [&](double hoursPlayed, std::int64_t balance) {
        return QPointF(x.position(hoursPlayed), y.position(static_cast<double>(balance)));
    };
    for (std::size_t at = 0; at < spreads_.size(); ++at) {
        const std::vector<SpreadPoint>& points = spreads_[at].spread.points;
        QPolygonF band{pointAt(0, 0)};
        for (const SpreadPoint& point : points)
            band << pointAt(point.hours, point.percentiles[upperQuartile]);
        for (auto point = points.rbegin(); point != points.rend(); ++point)
            band << pointAt(point->hours, point->percentiles[lowerQuartile]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bandColour(at));
        painter.drawPolygon(band);
    }
    painter.setBrush(Qt::NoBrush);
    for (std::size_t at = 0; at < spreads_.size(); ++at) {
        QPolygonF medianLine{pointAt(0, 0)};
        for (const SpreadPoint& point : spreads_[at].spread.points)
            medianLine << pointAt(point.hours, point.percentiles[median]);
        painter.setPen(QPen(seriesColour(at), 2));
        painter.drawPolyline(medianLine);
    }
}

} // namespace quilbo
