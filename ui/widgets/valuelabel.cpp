#include "ui/widgets/valuelabel.h"

#include <QAccessibleWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quilbo {

namespace {

constexpr int stretchStep = 5;

QFont resized(QFont font, int pixels, int stretch) {
    font.setPixelSize(pixels);
    font.setStretch(stretch);
    return font;
}

// A label's own accessible name would hide its text: the figure is read after the name.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    static QAccessibleInterface* create(const QString&, QObject* object) {
        auto* label = qobject_cast<ValueLabel*>(object);
        return label ? new ValueLabelAccessible(label) : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        QString figure = static_cast<const QLabel*>(widget())->text();
        if (kind == QAccessible::Value)
            return figure;
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? figure : name + QLatin1Char(' ') + figure;
    }
};

} // namespace

ValueLabel::ValueLabel(QWidget* parent)
    : QLabel(parent) {
    static const bool accessible =
        (QAccessible::installFactory(&ValueLabelAccessible::create), true);
    Q_UNUSED(accessible);
}

int ValueLabel::textWidthFor(const QFont& font) const {
    int width = contentsRect().width() - 2 * margin();
    // A framed label keeps half an "x" free beside text it aligns to a side.
    if (frameWidth() > 0 && indent() < 0 && (alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        width -= QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    // One pixel spare, so that no glyph's edge is clipped either.
    return width - 1;
}

ValueLabel::Fit ValueLabel::fit() const {
    FitKey key{text(), font(), contentsRect().size()};
    if (!(key == fittedFor_)) {
        fitted_ = search(key.text);
        fittedFor_ = std::move(key);
    }
    return fitted_;
}

ValueLabel::Fit ValueLabel::search(const QString& whole) const {
    const QFont base = font();
    if (QFontMetrics(base).horizontalAdvance(whole) <= textWidthFor(base))
        return {base, whole, true};
    // Narrower glyphs before lower ones: the height keeps a figure legible longest.
    const int basePixels = QFontInfo(base).pixelSize();
    const int leastPixels = std::min(basePixels, smallestPixelSize);
    for (int pixels = basePixels; pixels >= leastPixels; --pixels)
        for (int stretch = QFont::Unstretched; stretch >= smallestStretch; stretch -= stretchStep) {
            const QFont smaller = resized(base, pixels, stretch);
            if (QFontMetrics(smaller).horizontalAdvance(whole) <= textWidthFor(smaller))
                return {smaller, whole, true};
        }
    const QFont smallest = resized(base, leastPixels, smallestStretch);
    return {smallest,
            QFontMetrics(smallest).elidedText(whole, Qt::ElideRight, textWidthFor(smallest)),
            false};
}

QFont ValueLabel::shownFont() const {
    return fit().font;
}

QString ValueLabel::shownText() const {
    return fit().text;
}

void ValueLabel::paintEvent(QPaintEvent* event) {
    const Fit shown = fit();
    const bool plainBox = frameShape() == QFrame::Box && frameShadow() == QFrame::Plain;
    if (shown.font == font() && !plainBox) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (plainBox)
        drawPlainBox(painter);
    else
        drawFrame(&painter);
    const int m = margin();
    painter.setFont(shown.font);
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m),
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown.text, foregroundRole());
}

// Filled rather than left to the style, which strokes it: at a fractional scale a label may begin
// between two device pixels, where a stroke on its edge falls outside what it paints.
void ValueLabel::drawPlainBox(QPainter& painter) const {
    const QRect box = frameRect();
    const int line = lineWidth();
    const QColor ink = palette().color(QPalette::WindowText);
    painter.fillRect(box.left(), box.top(), box.width(), line, ink);
    painter.fillRect(box.left(), box.bottom() + 1 - line, box.width(), line, ink);
    painter.fillRect(box.left(), box.top(), line, box.height(), ink);
    painter.fillRect(box.right() + 1 - line, box.top(), line, box.height(), ink);
}

bool ValueLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !fit().whole) {
        const QString tip = toolTip().isEmpty() ? text() : toolTip() + QLatin1Char('\n') + text();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

} // namespace quilbo
