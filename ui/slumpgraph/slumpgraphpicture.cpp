#include "ui/slumpgraph/slumpgraphpicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "chart/chartnumber.h"
#include "session/slumpseries.h"
#include "text/qttext.h"

namespace quilbo {

namespace {

constexpr const char* balanceAxisTitle = u8"収支 （円）";
constexpr const char* spinAxisTitle = u8"回転数 （回）";
constexpr const char* spinsReadout = u8" 回転　収支 ";
constexpr const char* yenUnit = u8" 円";

constexpr const char* kakuhenHitLegend = u8"確変当たり";
constexpr const char* normalHitLegend = u8"通常当たり";
constexpr const char* kakuhenStretchLegend = u8"確変時";

constexpr int margin = 12;
constexpr int gap = 6;
constexpr int tickLength = 4;
constexpr double hitRadius = 3.5;
constexpr int hitMarkSize = 11; // odd, so that the mark has a centre pixel
// Marks on the line while there are this many pixels per hit; ticks below it for more hits.
constexpr double hitMarkSpacing = 6;
constexpr int hitTickHeight = 5;
constexpr double legendTickWidth = 2;
constexpr int spanWidth = 2;
// The joining lines are drawn twice, this far apart, for the weight of a thicker line.
constexpr double lineThickening = 0.5;
constexpr double captionScale = 1.25;
// Room per label, in lines of text, so that the ticks never crowd.
constexpr double balanceTickSpacing = 2.4;
constexpr double spinTickSpacing = 3.0;

// Mixes each channel linearly: a tint of 200 over a base of 100 at share 0.25 gives 125. Share 0
// returns the background and 1 the colour; a share outside 0 to 1 could push a channel out of
// range, so callers clamp it first.
QColor shareOf(QRgb colour, QRgb background, double share) {
    const auto mix = [share](int tint, int base) {
        return static_cast<int>(std::lround(base + (tint - base) * share));
    };
    return QColor(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                  mix(qBlue(colour), qBlue(background)));
}

// The axes as the plot draws them: on whole pixels, the marks outside the frame.
AxisLook axisLook() {
    // labelGap is left out here because the two axes differ in it; each caller sets it on its own
    // copy.
    return {
        .grid = QColor(SlumpGraphColours::grid),
        .tick = QColor(SlumpGraphColours::frame),
        .label = QColor(SlumpGraphColours::text),
        .line = QColor(),
        .tickLength = tickLength,
        .frame = 1,
        .wholePixels = true,
    };
}

} // namespace

// The order of steps matters. The balance scale depends on the height alone, its label widths then
// fix the left edge, and only with the width known can the spin ticks be chosen. Both pixel scales
// start as placeholders from 0 to 1 until the plot's edges are known.
SlumpGraphPicture::SlumpGraphPicture(const SlumpSeries& series, const QRect& area,
                                     const QFont& font)
    : series_(series)
    , area_(area)
    , font_(font)
    , captionFont_(font)
    , spinPixels_(0, 1, 0, 1)
    , balancePixels_(0, 1, 0, 1) {
    captionFont_.setBold(true);
    // A font sized in pixels reports a point size of -1; its caption is then bold but not
    // enlarged. A 10 point font gives a 12.5 point caption.
    if (font.pointSizeF() > 0)
        captionFont_.setPointSizeF(font.pointSizeF() * captionScale);
    const QFontMetrics metrics(font_);
    const int line = metrics.height();

    // Above the plot stand the caption row and one line for the balance axis title.
    // paintAxisLabels and layOutCaption measure that line back from the plot's top, so a change
    // here must be matched there.
    const int top = area.top() + margin + QFontMetrics(captionFont_).height() + gap + line + gap;
    // QRect::bottom() is the last row inside the area, hence the 1. The two lines below the plot
    // hold the tick labels and the spin axis title.
    const int bottom = area.bottom() + 1 - margin - tickLength - 2 * line - gap;
    // An area too small for the margins would give a height of zero or less. At least one pixel
    // keeps the shading image from being empty, as its first row is written without a check; the
    // width is held to 1 for the same reason.
    const int height = std::max(bottom - top, 1);
    const bool empty = series.empty();
    balances_ = balanceScale(empty ? 0 : series.minBalance(), empty ? 0 : series.maxBalance(),
                             std::max(2, static_cast<int>(height / (line * balanceTickSpacing))));

    const int balanceLabelWidth = widestLabel(metrics, tickValues(balances_));
    const std::int64_t lastSpin = empty ? 0 : series.lastTotalSpins();
    // The widest label the spin axis can have is its end with a single tick.
    const int spinLabelWidth =
        metrics.horizontalAdvance(tickNumber(static_cast<double>(spinScale(lastSpin, 1).high)));
    const int left = area.left() + margin + balanceLabelWidth + tickLength + gap;
    // Half a label's width is kept free to the right, for the label at the end of the spin axis.
    const int right = area.right() + 1 - margin - spinLabelWidth / 2;
    const int width = std::max(right - left, 1);
    // A plot 600 wide with labels of 40 and lines of 15 allows 600 / (40 + 45), so 7 ticks.
    // However narrow the plot, one is asked for.
    spins_ = spinScale(
        lastSpin, std::max(1, static_cast<int>(width / (spinLabelWidth + line * spinTickSpacing))));
    plot_ = QRectF(left, top, width, height);
    spinPixels_ = ChartScale(static_cast<double>(spins_.low), static_cast<double>(spins_.high),
                             plot_.left(), plot_.right());
    // The plot's bottom is passed before its top because y grows downwards: the lowest balance
    // belongs at the largest y.
    balancePixels_ = ChartScale(static_cast<double>(balances_.low),
                                static_cast<double>(balances_.high), plot_.bottom(), plot_.top());
    // The geometry is laid out to the end of the axis, not to the last spin, so that its x values
    // agree with the tick positions.
    geometry_ = layOutSlump(series, spins_.high, width);
    readout_ = qText(groupedNumber(lastSpin) + spinsReadout +
                     groupedNumber(empty ? std::int64_t{0} : series.lastBalance()) + yenUnit);
    // Must come last: it measures the readout, and the legend's width depends on the plot's width
    // and the number of hits.
    layOutCaption();
}

// Puts the legend in the caption's row if three gaps remain between them, otherwise on the line
// just above the plot. With the area starting at 0, a caption ending at 300 and a legend 200 wide
// need a row reaching 518, so an area at least 530 wide.
void SlumpGraphPicture::layOutCaption() {
    const QFontMetrics metrics(font_);
    const QFontMetrics captionMetrics(captionFont_);
    const QRectF row(area_.left() + margin, area_.top() + margin, area_.width() - 2 * margin,
                     captionMetrics.height());
    // Title, three gaps, readout: paintCaption repeats this sum to find where the readout starts,
    // so the two must change together.
    const double readoutRight =
        row.left() + captionMetrics.horizontalAdvance(QString::fromUtf8(slumpGraphTitle)) +
        3 * gap + metrics.horizontalAdvance(readout_);
    caption_ = QRectF(row.topLeft(), QPointF(readoutRight, row.bottom()));
    const double width = legendWidth(metrics, legendEntries(), legendLook());
    if (readoutRight + 3 * gap + width <= row.right()) {
        legend_ = QRectF(row.right() - width, row.top(), width, row.height());
        return;
    }
    const int line = metrics.height();
    // The balance axis title is drawn on this same line, from the left.
    legend_ = QRectF(row.right() - width, plot_.top() - gap - line, width, line);
}

double SlumpGraphPicture::xOfSpin(std::int64_t spin) const {
    return spinPixels_.position(static_cast<double>(spin));
}

double SlumpGraphPicture::yOfBalance(std::int64_t balance) const {
    return balancePixels_.position(static_cast<double>(balance));
}

// Built afresh for the lines and again for the labels; both come from the same scale and tick
// values, so labels and grid lines agree.
ChartAxis SlumpGraphPicture::balanceChartAxis() const {
    AxisLook look = axisLook();
    look.labelGap = gap / 2.0;
    return {AxisSide::left, plot_, balancePixels_, tickValues(balances_), tickNumber, look};
}

ChartAxis SlumpGraphPicture::spinChartAxis() const {
    AxisLook look = axisLook();
    look.labelGap = 1;
    return {AxisSide::bottom, plot_, spinPixels_, tickValues(spins_), tickNumber, look};
}

// The caller's painter comes back with its own font, pen, brush and hints, which the steps in
// between change freely.
void SlumpGraphPicture::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area_, QColor(SlumpGraphColours::window));
    paintPlot(painter);
    // Ticks go under the balance line so that it stays readable where it runs low; dots go over
    // it, since they sit on it.
    const bool marks = marksHitsOnLine();
    if (!marks)
        paintHitTicks(painter);
    paintBalanceLine(painter);
    if (marks)
        paintHitMarks(painter);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintAxisLabels(painter);
    paintCaption(painter);
    painter.restore();
}

// Shading, grid, zero line and frame, each on whole pixels so that they stay crisp.
void SlumpGraphPicture::paintPlot(QPainter& painter) const {
    const QRect plot = plot_.toRect();
    // The shading image already contains the plain plot colour, so it replaces the fill instead of
    // being laid over it.
    if (geometry_.kakuhenBands.empty())
        painter.fillRect(plot, QColor(SlumpGraphColours::plot));
    else
        painter.drawImage(plot.topLeft(), kakuhenShades());
    paintAxisLines(painter, balanceChartAxis());
    paintAxisLines(painter, spinChartAxis());
    // Over the grid line at 0.
    painter.fillRect(QRect(plot.left(), zeroLineRow(), plot.width(), 1),
                     QColor(SlumpGraphColours::zeroLine));
    painter.setPen(QColor(SlumpGraphColours::frame));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel beyond its rectangle's width and height. For a plot of
    // columns 50 to 449 the frame falls on columns 49 and 450, outside the plot on both sides.
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));
}

// When 0 is the low end of the scale its y is the plot's bottom edge, one row past the last pixel
// row. For a plot from 60 with height 300 that is 360, brought back to 359.
int SlumpGraphPicture::zeroLineRow() const {
    return std::min(static_cast<int>(yOfBalance(0)), plot_.toRect().bottom());
}

// The plot's background with the kakuhen stretches, each pixel column tinted by the share of
// its spins played in kakuhen mode. One row is worked out and copied down: copying is cheaper
// than having the painter stretch a single row.
QImage SlumpGraphPicture::kakuhenShades() const {
    const int width = static_cast<int>(plot_.width());
    std::vector<double> shares(static_cast<std::size_t>(width), 0.0);
    for (const SlumpBand& band : geometry_.kakuhenBands) {
        const int last = std::min(static_cast<int>(std::ceil(band.right)), width);
        // A band from 10.25 to 12.5 covers 0.75 of column 10, all of column 11 and half of column
        // 12. Just the right end is clamped to the image, so a band must not start below 0.
        for (int column = static_cast<int>(std::floor(band.left)); column < last; ++column) {
            const double covered =
                std::min(band.right, column + 1.0) - std::max(band.left, 1.0 * column);
            // Added rather than set, as several bands can meet in one column. Rounding may take
            // the sum slightly over 1, which is why it is capped before mixing.
            shares[static_cast<std::size_t>(column)] += covered * band.kakuhenShare;
        }
    }
    QImage shades(width, static_cast<int>(plot_.height()), QImage::Format_RGB32);
    auto* firstRow = reinterpret_cast<QRgb*>(shades.scanLine(0));
    for (int column = 0; column < width; ++column)
        firstRow[column] = shareOf(SlumpGraphColours::kakuhenStretch, SlumpGraphColours::plot,
                                   std::min(shares[static_cast<std::size_t>(column)], 1.0))
                               .rgb();
    for (int row = 1; row < shades.height(); ++row)
        std::copy_n(firstRow, width, reinterpret_cast<QRgb*>(shades.scanLine(row)));
    return shades;
}

// Where a pixel column holds many spins, a bar spans their balances on whole pixels; fine
// lines join each column's last balance to the next one's first. Both stay cheap for any
// number of columns, where one stroked polyline would not.
void SlumpGraphPicture::paintBalanceLine(QPainter& painter) const {
    const QColor ink(SlumpGraphColours::balanceLine);
    std::vector<QLineF> joins;
    joins.reserve(geometry_.pixels.size());
    const SlumpPixel* previous = nullptr;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const SlumpPixel& pixel : geometry_.pixels) {
        const double x = plot_.left() + pixel.x;
        // The first pixel has nothing to join to, so a series that fills one column gets no
        // joining line.
        if (previous)
            joins.emplace_back(plot_.left() + previous->x, yOfBalance(previous->lastBalance), x,
                               yOfBalance(pixel.firstBalance));
        // The highest balance gives the top, since y grows downwards. Rounding outwards makes the
        // bar cover every row the balances touch.
        const int top = static_cast<int>(std::floor(yOfBalance(pixel.maxBalance)));
        const int bottom = static_cast<int>(std::ceil(yOfBalance(pixel.minBalance)));
        // Heights from 100.2 to 100.9 stay within one row and are left to the joining lines; 99.8
        // to 101.3 gives a bar of three rows from 99. At x 80.6 the bar fills columns 79 and 80.
        if (bottom - top > 1)
            painter.fillRect(QRect(static_cast<int>(std::floor(x)) - spanWidth / 2, top, spanWidth,
                                   bottom - top),
                             ink);
        previous = &pixel;
    }
    // Antialiasing is still on when this returns. The steps that need it off, paintPlot and
    // paintHitTicks, therefore have to run earlier in paint().
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ink, 1.0));
    painter.drawLines(joins.data(), static_cast<int>(joins.size()));
    painter.translate(lineThickening, lineThickening);
    painter.drawLines(joins.data(), static_cast<int>(joins.size()));
    painter.translate(-lineThickening, -lineThickening);
}

// The ring in the plot's colour sets the dot off from the line beneath it. Radius plus half the
// pen is 4, so around the centre at 5.5 the dot spans 1.5 to 9.5 and its soft edge is not cut off
// by the 11 pixel image.
QImage SlumpGraphPicture::hitMark(QRgb colour) {
    QImage mark(hitMarkSize, hitMarkSize, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(SlumpGraphColours::plot), 1.0));
    painter.setBrush(QColor(colour));
    const double centre = hitMarkSize / 2.0;
    painter.drawEllipse(QPointF(centre, centre), hitRadius, hitRadius);
    return mark;
}

// One small picture per kind of hit, copied to each place.
void SlumpGraphPicture::paintHitMarks(QPainter& painter) const {
    const QImage kakuhen = hitMark(SlumpGraphColours::kakuhenHit);
    const QImage normal = hitMark(SlumpGraphColours::normalHit);
    for (const SlumpHitMark& hit : geometry_.hits) {
        // Rounded to a whole pixel so that the small picture is copied without being resampled. A
        // centre at column 100 puts the image on columns 95 to 105.
        const QPoint centre(qRound(plot_.left() + hit.x), qRound(yOfBalance(hit.balance)));
        painter.drawImage(centre - QPoint(hitMarkSize / 2, hitMarkSize / 2),
                          hit.kind == HitKind::Kakuhen ? kakuhen : normal);
    }
}

// Hits too many to mark one by one become ticks along the foot of the plot, a row per kind;
// neighbouring ticks of a kind are filled as one run.
void SlumpGraphPicture::paintHitTicks(QPainter& painter) const {
    // A run whose last column lies before its first is empty. The starting values make one, so the
    // first call to fill for a kind draws nothing.
    struct Run {
        HitKind kind;
        int first = 0;
        int last = -2;
    };
    // Kept in the order the loop below indexes them. With a run per kind, a hit of one kind does
    // not break a run of the other.
    std::array<Run, 2> runs{{{HitKind::Kakuhen}, {HitKind::Normal}}};
    const auto fill = [&](const Run& run) {
        if (run.last < run.first)
            return;
        const QRect row = hitTickRow(run.kind);
        painter.fillRect(QRect(run.first, row.top(), run.last - run.first + 1, row.height()),
                         QColor(run.kind == HitKind::Kakuhen ? SlumpGraphColours::kakuhenHit
                                                             : SlumpGraphColours::normalHit));
    };
    for (const SlumpHitMark& hit : geometry_.hits) {
        Run& run = runs[hit.kind == HitKind::Kakuhen ? 0 : 1];
        // A hit on the plot's right edge still lands inside it: with the left edge at 50 and x
        // 400, the column is 449, the last of a plot 400 wide.
        const int column = static_cast<int>(std::ceil(plot_.left() + hit.x)) - 1;
        // Columns 100, 101, 101, 102 do not stay one run: the repeated 101 fills 100 to 101 and
        // starts again, giving 101 to 102. The overlap is painted twice in the same colour, so the
        // result is the same.
        if (column == run.last + 1) {
            run.last = column;
            continue;
        }
        fill(run);
        run.first = column;
        run.last = column;
    }
    // A run is filled when a later hit breaks it, so the last one of each kind is still waiting
    // here.
    for (const Run& run : runs)
        fill(run);
}

// A plot 600 wide marks up to 100 hits with dots and turns to ticks at 101. With no hits the
// answer is dots, which is what the legend then shows.
bool SlumpGraphPicture::marksHitsOnLine() const {
    return static_cast<double>(geometry_.hits.size()) * hitMarkSpacing <= plot_.width();
}

// Kakuhen hits take the upper row. For a plot whose bottom edge is 360 they fill rows 350 to 354,
// and the normal ones 355 to 359.
QRect SlumpGraphPicture::hitTickRow(HitKind kind) const {
    const int rowsUp = kind == HitKind::Kakuhen ? 2 : 1;
    const int bottom = static_cast<int>(plot_.bottom());
    return QRect(static_cast<int>(plot_.left()), bottom - rowsUp * hitTickHeight,
                 static_cast<int>(plot_.width()), hitTickHeight);
}

void SlumpGraphPicture::paintAxisLabels(QPainter& painter) const {
    painter.setFont(font_);
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    quilbo::paintAxisLabels(painter, balanceChartAxis());
    quilbo::paintAxisLabels(painter, spinChartAxis());
    const int line = QFontMetrics(font_).height();
    const double labelTop = plot_.bottom() + 2 + tickLength;
    painter.drawText(
        QRectF(area_.left() + margin, plot_.top() - gap - line, area_.width() - 2 * margin, line),
        Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(balanceAxisTitle));
    painter.drawText(QRectF(plot_.left(), labelTop + line, plot_.width(), line + gap),
                     Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8(spinAxisTitle));
}

// The title and the latest spin and balance on the left, the legend on the right.
void SlumpGraphPicture::paintCaption(QPainter& painter) const {
    const QFontMetrics captionMetrics(captionFont_);
    painter.setFont(captionFont_);
    painter.drawText(caption_, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(slumpGraphTitle));
    painter.setFont(font_);
    // The same sum as in layOutCaption, so what remains of the caption's rectangle is exactly the
    // readout's width.
    const double readoutLeft =
        caption_.left() + captionMetrics.horizontalAdvance(QString::fromUtf8(slumpGraphTitle)) +
        3 * gap;
    painter.drawText(
        QRectF(readoutLeft, caption_.top(), caption_.right() - readoutLeft, caption_.height()),
        Qt::AlignLeft | Qt::AlignVCenter, readout_);
    // The legend was measured with the plain font, which has to be the one set on the painter
    // here.
    paintLegend(painter, legend_, legendEntries(), legendLook());
}

// A hit is shown in the legend as the plot shows it: a dot while hits are marked on the
// line, a tick once they stand along the foot.
std::vector<LegendEntry> SlumpGraphPicture::legendEntries() const {
    const bool dots = marksHitsOnLine();
    // The tick's width is given as a share of the mark so that it stays 2 pixels at any font size:
    // a mark 7 wide gives a share of 2/7.
    const double markSize = legendLook().markSize.width();
    const auto hit = [&](QRgb colour) {
        return dots ? LegendMark{.fill = QColor(colour), .round = true}
                    : LegendMark{.fill = QColor(colour), .widthShare = legendTickWidth / markSize};
    };
    return {{QString::fromUtf8(kakuhenHitLegend), hit(SlumpGraphColours::kakuhenHit)},
            {QString::fromUtf8(normalHitLegend), hit(SlumpGraphColours::normalHit)},
            {QString::fromUtf8(kakuhenStretchLegend),
             {.fill = QColor(SlumpGraphColours::kakuhenStretch),
              .outline = QColor(SlumpGraphColours::frame)}}};
}

// Used for measuring as well as painting, so the width reserved for the legend fits what is drawn.
// The mark follows the font: an ascent of 10 gives a square of 7.
LegendLook SlumpGraphPicture::legendLook() const {
    const double markSize = QFontMetrics(font_).ascent() * 0.7;
    return {
        .markSize = {markSize, markSize},
        .markGap = gap / 2.0,
        .entryGap = 3.0 * gap,
        .text = QColor(SlumpGraphColours::text),
        .alignment = Qt::AlignRight,
    };
}

} // namespace quilbo
