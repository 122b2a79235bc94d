#include "slumpgraphpicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "numbertext.h"
#include "slumpseries.h"
#include "spin.h"

namespace quilbo {

namespace {

constexpr const char* balanceAxisTitle = u8"収支 （円）";
constexpr const char* spinAxisTitle = u8"回転数 （回）";
constexpr const char* spinsReadout = u8" 回転　収支 ";

enum class LegendMark { Dot, Swatch };
struct LegendEntry {
    QRgb colour;
    LegendMark mark;
    const char* text;
};
constexpr std::array<LegendEntry, 3> legend{{
    {SlumpGraphColours::kakuhenHit, LegendMark::Dot, u8"確変当たり"},
    {SlumpGraphColours::normalHit, LegendMark::Dot, u8"通常当たり"},
    {SlumpGraphColours::kakuhenStretch, LegendMark::Swatch, u8"確変時"},
}};

constexpr int margin = 12;
constexpr int gap = 6;
constexpr int tickLength = 4;
constexpr double hitRadius = 3.5;
constexpr double balanceLineWidth = 1.6;
constexpr double captionScale = 1.25;
// Room per label, in lines of text, so that the ticks never crowd.
constexpr double balanceTickSpacing = 2.4;
constexpr double spinTickSpacing = 3.0;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QColor shareOf(QRgb colour, QRgb background, double share) {
    const auto mix = [share](int tint, int base) {
        return static_cast<int>(std::lround(base + (tint - base) * share));
    };
    return QColor(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                  mix(qBlue(colour), qBlue(background)));
}

template <typename Visit> void forEachTick(const AxisScale& scale, Visit visit) {
    for (std::int64_t value = scale.low; value <= scale.high; value += scale.step)
        visit(value);
}

} // namespace

SlumpGraphPicture::SlumpGraphPicture(const SlumpSeries& series, const QRect& area,
                                     const QFont& font)
    : series_(series)
    , area_(area)
    , font_(font)
    , captionFont_(font) {
    captionFont_.setBold(true);
    if (font.pointSizeF() > 0)
        captionFont_.setPointSizeF(font.pointSizeF() * captionScale);
    const QFontMetrics metrics(font_);
    const int line = metrics.height();

    const int top = area.top() + margin + QFontMetrics(captionFont_).height() + gap + line + gap;
    const int bottom = area.bottom() + 1 - margin - tickLength - 2 * line - gap;
    const int height = std::max(bottom - top, 1);
    const bool empty = series.empty();
    balances_ = balanceScale(empty ? 0 : series.minBalance(), empty ? 0 : series.maxBalance(),
                             std::max(2, static_cast<int>(height / (line * balanceTickSpacing))));

    int balanceLabelWidth = 0;
    forEachTick(balances_, [&](std::int64_t value) {
        balanceLabelWidth =
            std::max(balanceLabelWidth, metrics.horizontalAdvance(text(groupedNumber(value))));
    });
    const std::int64_t lastSpin = empty ? 0 : series.lastTotalSpins();
    // The widest label the spin axis can have is its end with a single tick.
    const int spinLabelWidth =
        metrics.horizontalAdvance(text(groupedNumber(spinScale(lastSpin, 1).high)));
    const int left = area.left() + margin + balanceLabelWidth + tickLength + gap;
    const int right = area.right() + 1 - margin - spinLabelWidth / 2;
    const int width = std::max(right - left, 1);
    spins_ = spinScale(
        lastSpin, std::max(1, static_cast<int>(width / (spinLabelWidth + line * spinTickSpacing))));
    plot_ = QRectF(left, top, width, height);
    geometry_ = layOutSlump(series, spins_.high, width);
}

double SlumpGraphPicture::xOfSpin(std::int64_t spin) const {
    return plot_.left() + static_cast<double>(spin - spins_.low) * plot_.width() /
                              static_cast<double>(spins_.high - spins_.low);
}

double SlumpGraphPicture::yOfBalance(std::int64_t balance) const {
    return plot_.top() + static_cast<double>(balances_.high - balance) * plot_.height() /
                             static_cast<double>(balances_.high - balances_.low);
}

void SlumpGraphPicture::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area_, QColor(SlumpGraphColours::window));
    paintPlot(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintBalanceLine(painter);
    paintHits(painter);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintAxisLabels(painter);
    paintCaption(painter);
    painter.restore();
}

// Shading, grid, zero line and frame, each on whole pixels so that they stay crisp.
void SlumpGraphPicture::paintPlot(QPainter& painter) const {
    const QRect plot = plot_.toRect();
    painter.fillRect(plot, QColor(SlumpGraphColours::plot));
    for (const SlumpBand& band : geometry_.kakuhenBands) {
        const int left = plot.left() + static_cast<int>(std::floor(band.left));
        const int right = plot.left() + static_cast<int>(std::ceil(band.right));
        painter.fillRect(
            QRect(left, plot.top(), std::max(right - left, 1), plot.height()),
            shareOf(SlumpGraphColours::kakuhenStretch, SlumpGraphColours::plot, band.kakuhenShare));
    }
    const QColor grid(SlumpGraphColours::grid);
    const QColor frame(SlumpGraphColours::frame);
    forEachTick(balances_, [&](std::int64_t value) {
        const int row = std::min(static_cast<int>(yOfBalance(value)), plot.bottom());
        if (value != 0)
            painter.fillRect(QRect(plot.left(), row, plot.width(), 1), grid);
        painter.fillRect(QRect(plot.left() - 1 - tickLength, row, tickLength, 1), frame);
    });
    forEachTick(spins_, [&](std::int64_t value) {
        const int column = std::min(static_cast<int>(xOfSpin(value)), plot.right());
        painter.fillRect(QRect(column, plot.top(), 1, plot.height()), grid);
        painter.fillRect(QRect(column, plot.bottom() + 2, 1, tickLength), frame);
    });
    painter.fillRect(QRect(plot.left(), zeroLineRow(), plot.width(), 1),
                     QColor(SlumpGraphColours::zeroLine));
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));
}

int SlumpGraphPicture::zeroLineRow() const {
    return std::min(static_cast<int>(yOfBalance(0)), plot_.toRect().bottom());
}

// Each pixel column enters at its first balance, spans its range and leaves at its last.
void SlumpGraphPicture::paintBalanceLine(QPainter& painter) const {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(geometry_.pixels.size() * 4));
    for (const SlumpPixel& pixel : geometry_.pixels) {
        const double x = plot_.left() + pixel.x;
        line << QPointF(x, yOfBalance(pixel.firstBalance));
        if (pixel.minBalance != pixel.maxBalance) {
            line << QPointF(x, yOfBalance(pixel.minBalance))
                 << QPointF(x, yOfBalance(pixel.maxBalance));
        }
        line << QPointF(x, yOfBalance(pixel.lastBalance));
    }
    QPen pen(QColor(SlumpGraphColours::balanceLine), balanceLineWidth);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawPolyline(line);
}

void SlumpGraphPicture::paintHits(QPainter& painter) const {
    painter.setPen(QPen(QColor(SlumpGraphColours::plot), 1.0));
    for (const SlumpHitMark& hit : geometry_.hits) {
        painter.setBrush(QColor(hit.kind == HitKind::Kakuhen ? SlumpGraphColours::kakuhenHit
                                                             : SlumpGraphColours::normalHit));
        painter.drawEllipse(QPointF(plot_.left() + hit.x, yOfBalance(hit.balance)), hitRadius,
                            hitRadius);
    }
}

void SlumpGraphPicture::paintAxisLabels(QPainter& painter) const {
    painter.setFont(font_);
    painter.setPen(QColor(SlumpGraphColours::text));
    const int line = QFontMetrics(font_).height();
    const double labelRight = plot_.left() - 1 - tickLength - gap / 2.0;
    forEachTick(balances_, [&](std::int64_t value) {
        painter.drawText(
            QRectF(area_.left(), yOfBalance(value) - line / 2.0, labelRight - area_.left(), line),
            Qt::AlignRight | Qt::AlignVCenter, text(groupedNumber(value)));
    });
    const double labelTop = plot_.bottom() + 2 + tickLength;
    forEachTick(spins_, [&](std::int64_t value) {
        const double x = xOfSpin(value);
        painter.drawText(QRectF(x - plot_.width() / 2, labelTop, plot_.width(), line),
                         Qt::AlignHCenter | Qt::AlignTop, text(groupedNumber(value)));
    });
    painter.drawText(
        QRectF(area_.left() + margin, plot_.top() - gap - line, area_.width() - 2 * margin, line),
        Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(balanceAxisTitle));
    painter.drawText(QRectF(plot_.left(), labelTop + line, plot_.width(), line + gap),
                     Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8(spinAxisTitle));
}

// The title and the latest spin and balance on the left, the legend on the right.
void SlumpGraphPicture::paintCaption(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    const QFontMetrics captionMetrics(captionFont_);
    const QRectF row(area_.left() + margin, area_.top() + margin, area_.width() - 2 * margin,
                     captionMetrics.height());
    painter.setFont(captionFont_);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(slumpGraphTitle));

    const bool empty = series_.empty();
    const QString readout = text(formatNumber(empty ? 0 : series_.lastTotalSpins()) + spinsReadout +
                                 yenText(empty ? 0 : series_.lastBalance()));
    painter.setFont(font_);
    const double readoutLeft =
        row.left() + captionMetrics.horizontalAdvance(QString::fromUtf8(slumpGraphTitle)) + 3 * gap;
    painter.drawText(QRectF(readoutLeft, row.top(), row.right() - readoutLeft, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, readout);

    const double markSize = metrics.ascent() * 0.7;
    double right = row.right();
    for (auto entry = legend.rbegin(); entry != legend.rend(); ++entry) {
        const QString label = QString::fromUtf8(entry->text);
        const double labelWidth = metrics.horizontalAdvance(label);
        painter.setPen(QColor(SlumpGraphColours::text));
        painter.drawText(QRectF(right - labelWidth, row.top(), labelWidth, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
        const QRectF mark(right - labelWidth - gap / 2.0 - markSize,
                          row.center().y() - markSize / 2, markSize, markSize);
        painter.setBrush(QColor(entry->colour));
        if (entry->mark == LegendMark::Dot) {
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(mark);
        } else {
            painter.setPen(QColor(SlumpGraphColours::frame));
            painter.drawRect(mark);
        }
        right = mark.left() - 3 * gap;
    }
}

} // namespace quilbo
