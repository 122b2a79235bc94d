#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include "platform/store/filesaving.h"

namespace quilbo {

// A chart drawn on screen at the widget's size, and drawn afresh at a fixed size for a
// picture file, so that the file does not depend on the window. A picture carries a note of
// what it shows, so that it still says so when shared alone.
class ChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize pictureSize{800, 450};

    explicit ChartView(QWidget* parent = nullptr);

    void setPictureNote(QStringList lines) { note_ = std::move(lines); }
    const QStringList& pictureNote() const { return note_; }
    QImage picture() const;
    // As a PNG file, whole or not at all.
    SaveOutcome savePicture(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // On screen the note is empty.
    virtual void draw(QPainter& painter, const QRectF& area, const QStringList& note) const = 0;

private:
    QStringList note_;
};

// The note's lines in a smaller type in the lower right corner of the area; returns what is
// left of the area above them.
QRectF paintPictureNote(QPainter& painter, const QRectF& area, const QStringList& note,
                        const QColor& colour);

} // namespace quilbo
