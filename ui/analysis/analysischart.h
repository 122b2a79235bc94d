#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "analysis/report/analysisreport.h"

#include "ui/chart/chartaxis.h"
#include "ui/chart/chartlegend.h"
#include "ui/chart/chartview.h"

namespace quilbo {

// A chart of the analysis window: a white card with a title, a legend and a plot.
class AnalysisChart : public ChartView {
    Q_OBJECT
public:
    explicit AnalysisChart(QWidget* parent = nullptr);

    // Keeps what it draws of the report, and the note its pictures carry.
    void showReport(const AnalysisReport& report);
    // What a picture of the report says of itself: the machine in one line, then the run.
    static QStringList noteOf(const AnalysisReport& report);

    // A text of the legend as last drawn, on screen or in a picture, with the box it stood in.
    struct LegendText {
        QString text;
        QRectF box;
    };
    const std::vector<LegendText>& legendTexts() const { return legendTexts_; }
    // The room the legend had: the chart's width, below its title.
    QRectF legendRoom() const { return legendRoom_; }

protected:
    virtual void keep(const AnalysisReport& report) = 0;
    ReportLanguage language() const { return language_; }

    void draw(QPainter& painter, const QRectF& area, const QStringList& note) const final;
    // The inside of the card, below its frame and margin.
    virtual void drawChart(QPainter& painter, const QRectF& area) const = 0;

    // Each returns what is left of the area below what it drew.
    static QRectF drawTitle(QPainter& painter, const QRectF& area, const QString& title);
    // In as many rows as the entries need at the area's width.
    QRectF drawLegend(QPainter& painter, const QRectF& area,
                      std::vector<LegendEntry> entries) const;
    static LegendMark bandMark(QRgb colour);
    static LegendMark lineMark(const QPen& pen);
    // The axis along the plot's `side`, in the analysis charts' look.
    static ChartAxis axis(AxisSide side, const QRectF& plot, const ChartScale& scale,
                          std::vector<double> ticks, TickLabel label = tickNumber);

private:
    ReportLanguage language_ = ReportLanguage::japanese;
    mutable std::vector<LegendText> legendTexts_;
    mutable QRectF legendRoom_;
};

} // namespace quilbo
