#include "ui/widgets/captionframe.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace quilbo {

namespace {

// The caption's distance from the frame's left edge, and the gap kept clear on each side of it.
constexpr int captionIndent = 6;
constexpr int captionGap = 2;

} // namespace

CaptionFrame::CaptionFrame(QWidget* parent)
    : QGroupBox(parent) {}

int CaptionFrame::borderTop() const {
    return fontMetrics().height() / 2;
}

QRect CaptionFrame::captionRect() const {
    const QFontMetrics metrics = fontMetrics();
    return {captionIndent, 0, metrics.horizontalAdvance(title()) + 2 * captionGap,
            metrics.height()};
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An etched line: shadow, then light, as the classic frame draws it.
    qDrawShadeRect(&painter, rect().adjusted(0, borderTop(), 0, 0), palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect caption = captionRect();
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace quilbo
