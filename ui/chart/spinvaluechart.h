#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/chart/chartview.h"

namespace quilbo {

// The yen one can expect from sitting down at a machine whose counter stands at `spin`.
struct SpinValuePoint {
    std::int64_t spin = 0;
    double yen = 0;
};

// One machine's values, by rising spin.
struct SpinValueSeries {
    QString name;
    std::vector<SpinValuePoint> points;
    std::optional<std::int64_t> breakEven; // the least spin worth 0 yen or more
};

struct SpinValueFigure {
    QString title;
    QStringList notes; // lines under the title, such as the shop's border
    std::vector<SpinValueSeries> series;
};

// 期待値 against the start spin, one line and colour per machine, with the zero line and each
// machine's break-even spin marked. The mouse, or the arrow keys, pick a spin of the table,
// and the values there are shown over the plot.
class SpinValueChart : public ChartView {
    Q_OBJECT
public:
    explicit SpinValueChart(QWidget* parent = nullptr);

    void showFigure(SpinValueFigure figure);
    const SpinValueFigure& figure() const { return figure_; }

    // Where the plot lies at the widget's present size, and where a value falls on it.
    QRectF plotArea() const;
    QPointF pixelOf(double spin, double yen) const;
    // The spin of the table nearest the pixel's column, if the figure has any.
    std::optional<std::int64_t> spinNear(double x) const;

    // The picked spin and the values there, as shown; empty when none is picked.
    std::optional<std::int64_t> pickedSpin() const { return picked_; }
    QString pickedText() const;
    // Each machine's break-even mark as last drawn, where the figure has one: its text, the box
    // the text stood in and the column of its line.
    struct BreakEvenMark {
        QString text;
        QRectF box;
        double x = 0;
    };
    const std::vector<BreakEvenMark>& breakEvenMarks() const { return breakEvenMarks_; }

protected:
    void draw(QPainter& painter, const QRectF& area, const QStringList& note) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Layout;
    Layout layoutIn(const QFont& font, const QRectF& inside) const;
    std::vector<std::int64_t> tableSpins() const;
    void pick(std::optional<std::int64_t> spin);

    SpinValueFigure figure_;
    std::optional<std::int64_t> picked_;
    mutable std::vector<BreakEvenMark> breakEvenMarks_;
};

} // namespace quilbo
