#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "analysis/batch/balancespread.h"
#include "ui/chart/chartview.h"

namespace quilbo {

struct MachineSpread {
    QString name;
    BalanceSpread spread;
};

// The balance of each machine's plays over the hours, overlaid: its median as a line and the
// band from its 25 to its 75 percentile, in one colour per machine named in the legend.
class SpreadComparisonChart : public ChartView {
    Q_OBJECT
public:
    explicit SpreadComparisonChart(QWidget* parent = nullptr);

    void showSpreads(std::vector<MachineSpread> spreads);
    const std::vector<MachineSpread>& spreads() const { return spreads_; }

    // A machine's part of the chart as last drawn: its legend text and box, and its colour.
    struct DrawnSeries {
        QString legend;
        QRectF legendBox;
        QColor colour;
    };
    const std::vector<DrawnSeries>& drawnSeries() const { return drawn_; }

protected:
    void draw(QPainter& painter, const QRectF& area, const QStringList& note) const override;

private:
    std::vector<MachineSpread> spreads_;
    mutable std::vector<DrawnSeries> drawn_;
};

} // namespace quilbo
