#include "ui/mainwindow/historydelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quilbo {

namespace {

constexpr QChar bracketTop(0x250C);
constexpr QChar bracketSide(0x2502);
constexpr QChar bracketBottom(0x2514);
constexpr QChar ideographicSpace(0x3000);

bool isBracket(QChar c) {
    return c == bracketTop || c == bracketSide || c == bracketBottom;
}

} // namespace

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    const qsizetype at = std::find_if(text.begin(), text.end(), isBracket) - text.begin();
    const QFontMetrics metrics(item.font);
    const int width = metrics.horizontalAdvance(ideographicSpace);
    if (at == text.size() || metrics.horizontalAdvance(text.at(at)) != width) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QChar bracket = text.at(at);
    item.text[at] = ideographicSpace;
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

    // Where the style put the text: its rectangle less the focus frame's margin.
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int left = textArea.left() + margin + metrics.horizontalAdvance(text.left(at));
    const int stroke = left + width / 2;
    const QRect row = option.rect;
    const int middle = row.top() + row.height() / 2;
    painter->save();
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    if (bracket == bracketSide) {
        painter->drawLine(stroke, row.top(), stroke, row.bottom());
    } else {
        const bool top = bracket == bracketTop;
        painter->drawLine(stroke, top ? middle : row.top(), stroke, top ? row.bottom() : middle);
        painter->drawLine(stroke, middle, left + width - 1, middle);
    }
    painter->restore();
}

} // namespace quilbo
