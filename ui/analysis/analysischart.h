#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QWidget>
#include <vector>

namespace quilbo {

// A chart of the analysis window: drawn on screen at the widget's size, and drawn afresh at
// a fixed size for a picture file, so that the file does not depend on the window.
class AnalysisChart : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize pictureSize{800, 450};

    explicit AnalysisChart(QWidget* parent = nullptr);

    QImage picture() const;
    // As a PNG file; false when it could not be written.
    bool savePicture(const QString& path) const;

protected:
    struct LegendEntry {
        QString text;
        QPen line;   // drawn as a short line, unless Qt::NoPen
        QBrush band; // drawn as a small box, unless Qt::NoBrush
    };

    void paintEvent(QPaintEvent* event) override;
    virtual void draw(QPainter& painter, const QRectF& area) const = 0;

    // Each returns what is left of the area below what it drew.
    static QRectF drawTitle(QPainter& painter, const QRectF& area, const QString& title);
    static QRectF drawLegend(QPainter& painter, const QRectF& area,
                             const std::vector<LegendEntry>& entries);

private:
    void drawWhole(QPainter& painter, const QRectF& area) const;
};

} // namespace quilbo
