#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace quilbo {

// A chart drawn on screen at the widget's size, and drawn afresh at a fixed size for a
// picture file, so that the file does not depend on the window.
class ChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize pictureSize{800, 450};

    explicit ChartView(QWidget* parent = nullptr);

    QImage picture() const;
    // As a PNG file; false when it could not be written.
    bool savePicture(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void draw(QPainter& painter, const QRectF& area) const = 0;
};

} // namespace quilbo
