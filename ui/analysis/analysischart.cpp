#include "ui/analysis/analysischart.h"

#include <QFontMetrics>

#include "analysis/report/reportwording.h"
#include "chart/chartnumber.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/chart/chartcolours.h"

namespace quilbo {

namespace {

using Colours = AnalysisChartColours;

constexpr double margin = 8;
constexpr double labelGap = 4;

// The mark height of 0 is filled in by drawLegend(), which derives it from the font in use.
const LegendLook legendLook{
    .markSize = {18, 0},
    .markGap = 4,
    .entryGap = 18,
    .text = QColor(Colours::text),
    .alignment = Qt::AlignLeft,
};

} // namespace

AnalysisChart::AnalysisChart(QWidget* parent)
    : ChartView(parent) {
    setMinimumSize(320, 200);
}

void AnalysisChart::showReport(const AnalysisReport& report) {
    // Set before keep(), so that an override asking for language() gets that of the new report.
    language_ = report.setup.language;
    keep(report);
    setPictureNote(noteOf(report));
    update();
}

QStringList AnalysisChart::noteOf(const AnalysisReport& report) {
    const ReportWording& words = reportWording(report.setup.language);
    const SettingsRecord& settings = report.setup.settings;
    return {
        qText(fillIn(words.machineNote,
                     {formatNumber(settings.normalOdds), formatNumber(settings.kakuhenOdds),
                      groupedNumber(std::int64_t{settings.payoutBalls}),
                      groupedNumber(std::int64_t{settings.kakuhenBallsPerSpin}),
                      groupedNumber(std::int64_t{settings.spinsPer1000Yen}),
                      groupedNumber(std::int64_t{settings.spinsPerHour}),
                      formatNumber(settings.buyPrice), formatNumber(settings.sellPrice)})),
        qText(fillIn(words.runNote,
                     {groupedNumber(report.simulated.balance.plays),
                      groupedNumber(report.setup.hours), std::to_string(report.seed)})),
    };
}

void AnalysisChart::draw(QPainter& painter, const QRectF& area, const QStringList& note) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor(Colours::background));
    painter.setPen(QColor(Colours::border));
    // A pen draws around the edge of a rectangle, so the right and bottom edges are pulled in by
    // one to keep their stroke within the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRectF inside = area.adjusted(margin, margin, -margin, -margin);
    drawChart(painter, paintPictureNote(painter, inside, note, QColor(Colours::text)));
}

QRectF AnalysisChart::drawTitle(QPainter& painter, const QRectF& area, const QString& title) {
    QFont bold = painter.font();
    bold.setBold(true);
    // The saved state brings back the plain font afterwards; the legend and the plots measure
    // their text with the painter's font and would otherwise come out bold.
    painter.save();
    painter.setFont(bold);
    painter.setPen(QColor(Colours::title));
    const double height = QFontMetrics(bold).height();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), height),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.restore();
    // With a font height of 16 the remaining area starts 20 lower: the line itself and half the
    // margin.
    return area.adjusted(0, height + margin / 2, 0, 0);
}

QRectF AnalysisChart::drawLegend(QPainter& painter, const QRectF& area,
                                 std::vector<LegendEntry> entries) const {
    const QFontMetrics metrics(painter.font());
    const double height = metrics.height();
    LegendLook look = legendLook;
    look.markSize.setHeight(height * 0.6);
    // Only an entry too wide for a row of its own is cut.
    const double textRoom = area.width() - look.markSize.width() - look.markGap;
    for (LegendEntry& entry : entries)
        entry.text = metrics.elidedText(entry.text, Qt::ElideRight, static_cast<int>(textRoom));
    legendRoom_ = area;
    legendTexts_.clear();
    double top = area.top();
    for (const std::vector<LegendEntry>& row : legendRows(metrics, entries, look, area.width())) {
        const std::vector<QRectF> boxes =
            paintLegend(painter, QRectF(area.left(), top, area.width(), height), row, look);
        for (std::size_t entry = 0; entry < row.size(); ++entry)
            legendTexts_.push_back({row[entry].text, boxes[entry]});
        top += height;
    }
    return area.adjusted(0, top - area.top() + margin / 2, 0, 0);
}

LegendMark AnalysisChart::bandMark(QRgb colour) {
    return {.fill = QColor(colour)};
}

LegendMark AnalysisChart::lineMark(const QPen& pen) {
    return {.line = pen};
}

ChartAxis AnalysisChart::axis(AxisSide side, const QRectF& plot, const ChartScale& scale,
                              std::vector<double> ticks, TickLabel label) {
    // The left axis has grid lines across the plot and no tick marks, with its labels held off by
    // labelGap. The bottom axis has tick marks of that length instead and no grid. A default
    // QColor is invalid and stands for the part left out.
    const bool left = side == AxisSide::left;
    return {side,
            plot,
            scale,
            std::move(ticks),
            std::move(label),
            {
                .grid = left ? QColor(Colours::grid) : QColor(),
                .tick = left ? QColor() : QColor(Colours::axis),
                .label = QColor(Colours::text),
                .line = QColor(Colours::axis),
                .tickLength = left ? 0 : static_cast<int>(labelGap),
                .labelGap = left ? labelGap : 0,
            }};
}

} // namespace quilbo
