#include "ui/chart/spinvaluechart.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "chart/axisticks.h"
#include "chart/chartscale.h"
#include "text/numbertext.h"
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
constexpr double pickedDot = 3.5;
// A lone spin gets this many spins of room on either side.
constexpr std::int64_t loneSpinRoom = 5;

constexpr const char* spinAxisText = u8"開始回転数（回転）";
constexpr const char* yenAxisText = u8"期待値（円）";
constexpr const char* breakEvenText = u8"損益分岐 %1回転";
constexpr const char* pickedSpinText = u8"%1回転";
constexpr const char* pickedValueText = u8"%1：%2円";

const QPen zeroPen(QColor(Colours::zeroLine), 1, Qt::DotLine);

QString spinText(std::int64_t spin) {
    return qText(groupDigits(formatInteger(spin)));
}

QString yenText(double yen) {
    return qText(groupDigits(formatInteger(std::llround(yen))));
}

QColor seriesColour(std::size_t series) {
    return QColor(SeriesColours::lines[series % SeriesColours::lines.size()]);
}

QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
}

const LegendLook& legendLook(double height) {
    static LegendLook look{
        .markSize = {18, 0},
        .markGap = 4,
        .entryGap = 18,
        .text = QColor(Colours::text),
        .alignment = Qt::AlignLeft,
    };
    look.markSize.setHeight(height * 0.6);
    return look;
}

// The series' value at the spin: its own where it has one, else read off the line between its
// neighbours; none outside its spins.
std::optional<double> valueAt(const SpinValueSeries& series, std::int64_t spin) {
    const auto& points = series.points;
    const auto after = std::lower_bound(
        points.begin(), points.end(), spin,
        [](const SpinValuePoint& point, std::int64_t at) { return point.spin < at; });
    if (after == points.end())
        return std::nullopt;
    if (after->spin == spin)
        return after->yen;
    if (after == points.begin())
        return std::nullopt;
    const SpinValuePoint& before = *std::prev(after);
    const double share =
        static_cast<double>(spin - before.spin) / static_cast<double>(after->spin - before.spin);
    return before.yen + share * (after->yen - before.yen);
}

} // namespace

struct SpinValueChart::Layout {
    QRectF title;
    std::vector<QRectF> notes;
    std::vector<QRectF> legendRows;
    std::vector<std::vector<LegendEntry>> legend;
    QRectF yenCaption;
    QRectF spinCaption;
    QRectF plot;
    ChartScale spins{0, 1, 0, 1};
    ChartScale yen{0, 1, 0, 1};
    std::vector<double> spinTicks;
    std::vector<double> yenTicks;
};

SpinValueChart::SpinValueChart(QWidget* parent)
    : ChartView(parent) {
    setMinimumSize(320, 300);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SpinValueChart::showFigure(SpinValueFigure figure) {
    figure_ = std::move(figure);
    picked_.reset();
    update();
}

SpinValueChart::Layout SpinValueChart::layoutIn(const QFont& font, const QRectF& inside) const {
    const QFontMetrics metrics(font);
    const double line = metrics.height();
    Layout layout;
    double top = inside.top();
    const auto takeRow = [&](double height) {
        const QRectF row(inside.left(), top, inside.width(), height);
        top += height;
        return row;
    };
    layout.title = takeRow(QFontMetrics(boldOf(font)).height());
    for (qsizetype note = 0; note < figure_.notes.size(); ++note)
        layout.notes.push_back(takeRow(line));
    top += margin / 2;
    std::vector<LegendEntry> entries;
    for (std::size_t series = 0; series < figure_.series.size(); ++series)
        entries.push_back({figure_.series[series].name, {.line = QPen(seriesColour(series), 2)}});
    if (!entries.empty()) {
        layout.legend = legendRows(metrics, entries, legendLook(line), inside.width());
        for (std::size_t row = 0; row < layout.legend.size(); ++row)
            layout.legendRows.push_back(takeRow(line));
        top += margin / 2;
    }
    layout.yenCaption = takeRow(line);
    top += line / 2;

    double lowYen = 0;
    double highYen = 0;
    std::int64_t lowSpin = 0;
    std::int64_t highSpin = 0;
    bool anyPoint = false;
    for (const SpinValueSeries& series : figure_.series)
        for (const SpinValuePoint& point : series.points) {
            lowYen = std::min(lowYen, point.yen);
            highYen = std::max(highYen, point.yen);
            lowSpin = anyPoint ? std::min(lowSpin, point.spin) : point.spin;
            highSpin = anyPoint ? std::max(highSpin, point.spin) : point.spin;
            anyPoint = true;
        }
    if (highSpin == lowSpin) {
        lowSpin = std::max<std::int64_t>(0, lowSpin - loneSpinRoom);
        highSpin = lowSpin + 2 * loneSpinRoom;
    }

    const double bottom = inside.bottom() - tickLength - 2 * line;
    layout.yenTicks =
        axisTicks(lowYen, highYen, std::max(2, static_cast<int>((bottom - top) / 30)));
    const double left = inside.left() + widestLabel(metrics, layout.yenTicks) + labelGap + 2;
    const double right = inside.right() - metrics.horizontalAdvance(spinText(highSpin)) / 2.0;
    layout.plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    layout.spinCaption = QRectF(left, inside.bottom() - line, right - left, line);
    layout.yen = ChartScale(layout.yenTicks.front(), layout.yenTicks.back(), layout.plot.bottom(),
                            layout.plot.top());
    layout.spins = ChartScale(static_cast<double>(lowSpin), static_cast<double>(highSpin),
                              layout.plot.left(), layout.plot.right());
    const int spinTickCount =
        std::max(2, static_cast<int>(layout.plot.width() /
                                     (metrics.horizontalAdvance(spinText(highSpin)) + 3 * line)));
    layout.spinTicks =
        stepTicks(static_cast<double>(lowSpin), static_cast<double>(highSpin),
                  static_cast<double>(wholeTickStep(highSpin - lowSpin, spinTickCount)));
    return layout;
}

QRectF SpinValueChart::plotArea() const {
    return layoutIn(font(), QRectF(rect()).adjusted(margin, margin, -margin, -margin)).plot;
}

QPointF SpinValueChart::pixelOf(double spin, double yen) const {
    const Layout layout =
        layoutIn(font(), QRectF(rect()).adjusted(margin, margin, -margin, -margin));
    return {layout.spins.position(spin), layout.yen.position(yen)};
}

std::vector<std::int64_t> SpinValueChart::tableSpins() const {
    std::vector<std::int64_t> spins;
    for (const SpinValueSeries& series : figure_.series)
        for (const SpinValuePoint& point : series.points)
            spins.push_back(point.spin);
    std::sort(spins.begin(), spins.end());
    spins.erase(std::unique(spins.begin(), spins.end()), spins.end());
    return spins;
}

std::optional<std::int64_t> SpinValueChart::spinNear(double x) const {
    const std::vector<std::int64_t> spins = tableSpins();
    if (spins.empty())
        return std::nullopt;
    const Layout layout =
        layoutIn(font(), QRectF(rect()).adjusted(margin, margin, -margin, -margin));
    return *std::min_element(spins.begin(), spins.end(), [&](std::int64_t one, std::int64_t other) {
        return std::abs(layout.spins.position(static_cast<double>(one)) - x) <
               std::abs(layout.spins.position(static_cast<double>(other)) - x);
    });
}

QString SpinValueChart::pickedText() const {
    if (!picked_)
        return {};
    QStringList lines{QString::fromUtf8(pickedSpinText).arg(spinText(*picked_))};
    for (const SpinValueSeries& series : figure_.series)
        if (const std::optional<double> yen = valueAt(series, *picked_))
            lines << QString::fromUtf8(pickedValueText).arg(series.name, yenText(*yen));
    return lines.join(QLatin1Char('\n'));
}

void SpinValueChart::pick(std::optional<std::int64_t> spin) {
    if (spin == picked_)
        return;
    picked_ = spin;
    update();
}

void SpinValueChart::mouseMoveEvent(QMouseEvent* event) {
    const QRectF plot = plotArea();
    const QPointF at = event->position();
    const bool over = at.x() >= plot.left() - margin && at.x() <= plot.right() + margin &&
                      at.y() >= plot.top() && at.y() <= plot.bottom();
    pick(over ? spinNear(at.x()) : std::nullopt);
}

void SpinValueChart::leaveEvent(QEvent* event) {
    pick(std::nullopt);
    ChartView::leaveEvent(event);
}

void SpinValueChart::keyPressEvent(QKeyEvent* event) {
    const std::vector<std::int64_t> spins = tableSpins();
    if (spins.empty()) {
        ChartView::keyPressEvent(event);
        return;
    }
    const auto found =
        picked_ ? std::lower_bound(spins.begin(), spins.end(), *picked_) : spins.end();
    const bool none = found == spins.end();
    switch (event->key()) {
    case Qt::Key_Right:
        pick(none ? spins.front() : *std::min(found + 1, spins.end() - 1));
        break;
    case Qt::Key_Left:
        pick(none ? spins.back() : *std::max(found - 1, spins.begin()));
        break;
    case Qt::Key_Home:
        pick(spins.front());
        break;
    case Qt::Key_End:
        pick(spins.back());
        break;
    default:
        ChartView::keyPressEvent(event);
    }
}

void SpinValueChart::draw(QPainter& painter, const QRectF& area, const QStringList& note) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor(Colours::background));
    painter.setPen(QColor(Colours::border));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const bool onScreen = painter.device() == this;
    if (onScreen && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }
    const QRectF inside = paintPictureNote(painter, area.adjusted(margin, margin, -margin, -margin),
                                           note, QColor(Colours::text));
    const Layout layout = layoutIn(painter.font(), inside);

    painter.save();
    painter.setFont(boldOf(painter.font()));
    painter.setPen(QColor(Colours::title));
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter, figure_.title);
    painter.restore();
    painter.setPen(QColor(Colours::text));
    const QFontMetrics metrics(painter.font());
    for (std::size_t line = 0; line < layout.notes.size(); ++line)
        painter.drawText(layout.notes[line], Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(figure_.notes[static_cast<qsizetype>(line)],
                                            Qt::ElideRight,
                                            static_cast<int>(layout.notes[line].width())));
    for (std::size_t row = 0; row < layout.legend.size(); ++row)
        paintLegend(painter, layout.legendRows[row], layout.legend[row],
                    legendLook(metrics.height()));
    painter.setPen(QColor(Colours::text));
    painter.drawText(layout.yenCaption, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(yenAxisText));
    painter.drawText(layout.spinCaption, Qt::AlignCenter, QString::fromUtf8(spinAxisText));

    const AxisLook yenLook{.grid = QColor(Colours::grid),
                           .tick = QColor(),
                           .label = QColor(Colours::text),
                           .line = QColor(Colours::axis),
                           .labelGap = labelGap};
    const AxisLook spinLook{.grid = QColor(),
                            .tick = QColor(Colours::axis),
                            .label = QColor(Colours::text),
                            .line = QColor(Colours::axis),
                            .tickLength = tickLength};
    paintAxis(painter,
              {AxisSide::left, layout.plot, layout.yen, layout.yenTicks, tickNumber, yenLook});
    paintAxis(painter, {AxisSide::bottom, layout.plot, layout.spins, layout.spinTicks, tickNumber,
                        spinLook});
    painter.setPen(zeroPen);
    const double zero = layout.yen.position(0);
    painter.drawLine(QPointF(layout.plot.left(), zero), QPointF(layout.plot.right(), zero));

    const auto pointOf = [&](double spin, double yen) {
        return QPointF(layout.spins.position(spin), layout.yen.position(yen));
    };
    breakEvenMarks_.clear();
    for (std::size_t at = 0; at < figure_.series.size(); ++at) {
        const SpinValueSeries& series = figure_.series[at];
        const QColor colour = seriesColour(at);
        QPolygonF line;
        for (const SpinValuePoint& point : series.points)
            line << pointOf(static_cast<double>(point.spin), point.yen);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(colour);
        // A line needs two points; a lone one is shown as a dot.
        if (line.size() == 1)
            painter.drawEllipse(line.front(), pickedDot, pickedDot);
        else
            painter.drawPolyline(line);
        painter.setBrush(Qt::NoBrush);
        if (!series.breakEven || !layout.spins.holds(static_cast<double>(*series.breakEven)))
            continue;
        const QString text = QString::fromUtf8(breakEvenText).arg(spinText(*series.breakEven));
        const double x = layout.spins.position(static_cast<double>(*series.breakEven));
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
        // Each machine's text on a row of its own, on the side of the line with room for it.
        const double width = metrics.horizontalAdvance(text) + 2;
        const double left =
            x + labelGap + width <= layout.plot.right() ? x + labelGap : x - labelGap - width;
        const QRectF box(left, layout.plot.top() + static_cast<double>(at) * metrics.height(),
                         width, metrics.height());
        breakEvenMarks_.push_back({text, box, x});
        painter.fillRect(box, QColor(Colours::background));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, text);
    }

    if (!onScreen || !picked_)
        return;
    const double x = layout.spins.position(static_cast<double>(*picked_));
    painter.setPen(QPen(QColor(Colours::axis), 1));
    painter.drawLine(QPointF(x, layout.plot.top()), QPointF(x, layout.plot.bottom()));
    double lowestDot = layout.plot.top();
    for (std::size_t at = 0; at < figure_.series.size(); ++at)
        if (const std::optional<double> yen = valueAt(figure_.series[at], *picked_)) {
            const QPointF dot = pointOf(static_cast<double>(*picked_), *yen);
            lowestDot = std::max(lowestDot, dot.y());
            painter.setPen(Qt::NoPen);
            painter.setBrush(seriesColour(at));
            painter.drawEllipse(dot, pickedDot, pickedDot);
        }
    painter.setBrush(Qt::NoBrush);
    // The values stand in the quarter of the plot away from the picked spin and its values,
    // clear of the break-even texts along the top.
    const QString text = pickedText();
    const QRectF size = metrics.boundingRect(QRect(0, 0, 10'000, 10'000), Qt::AlignLeft, text);
    const double top = lowestDot > layout.plot.center().y()
                           ? layout.plot.top() +
                                 static_cast<double>(breakEvenMarks_.size()) * metrics.height() +
                                 margin
                           : layout.plot.bottom() - size.height() - 2 * margin;
    const QRectF box(x < layout.plot.center().x() ? layout.plot.right() - size.width() - 2 * margin
                                                  : layout.plot.left() + margin,
                     top, size.width() + margin, size.height() + margin);
    painter.setPen(QColor(Colours::border));
    painter.setBrush(QColor(Colours::background));
    painter.drawRect(box);
    painter.setPen(QColor(Colours::text));
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace quilbo
