#pragma once

#include <QStyledItemDelegate>

namespace quilbo {

// Draws a history line with its chain bracket (┌ │ └) as strokes that run the full height
// of the row, so that the bracket of a chain joins from line to line; the font's glyphs
// are shorter than the row and would leave gaps. Fonts whose bracket glyphs are not as wide
// as an ideographic space keep the glyphs.
class HistoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace quilbo
