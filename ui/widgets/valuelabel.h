#pragma once

#include <QFont>
#include <QLabel>

namespace quilbo {

// A label for a figure that must never be shown in part. A text too wide for the label is
// drawn narrower, then smaller, in the same font, down to smallestStretch and
// smallestPixelSize; a text too wide even then is cut with "…" at its end, and the tool tip
// adds the whole text. The label's text, size and place stay as set. A screen reader reads
// the label's accessible name, saying what the figure is, followed by the figure.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    // Digits of 11-pixel type stand as tall as those of the windows' 12-pixel type in the
    // Japanese fonts we use; a pixel less and they lose two rows and blur.
    static constexpr int smallestPixelSize = 11;
    // The width of a condensed face; narrower digits run together.
    static constexpr int smallestStretch = QFont::Condensed;

    explicit ValueLabel(QWidget* parent = nullptr);

    // The font and the text the label draws for its current text and size.
    QFont shownFont() const;
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Fit {
        QFont font;
        QString text;
        bool whole = true;
    };
    // What a fit was worked out for: a label repaints far more often than its text changes.
    struct FitKey {
        QString text;
        QFont font;
        QSize size;
        bool operator==(const FitKey&) const = default;
    };
    Fit fit() const;
    void drawPlainBox(QPainter& painter) const;
    Fit search(const QString& whole) const;
    int textWidthFor(const QFont& font) const;

    mutable FitKey fittedFor_;
    mutable Fit fitted_;
};

} // namespace quilbo
