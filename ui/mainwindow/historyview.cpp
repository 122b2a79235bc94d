#include "ui/mainwindow/historyview.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/mainwindow/historyaccessible.h"
#include "ui/mainwindow/historydelegate.h"

namespace quilbo {

namespace {

// The style's focus mark is a faint dotted line, lost on a list; this one is a solid line.
void paintFocusMark(QPainter& painter, const QRect& row, const QColor& colour) {
    painter.save();
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

HistoryView::HistoryView(QWidget* parent)
    : QAbstractItemView(parent) {
    setItemDelegate(new HistoryDelegate(this));
    static const bool accessible = (QAccessible::installFactory(&HistoryAccessible::create), true);
    Q_UNUSED(accessible);
}

int HistoryView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int HistoryView::rowHeight() const {
    if (rowHeight_ == 0 && rowCount() > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = indexOfRow(0);
        rowHeight_ = std::max(1, itemDelegateForIndex(first)->sizeHint(option, first).height());
    }
    return rowHeight_ > 0 ? rowHeight_ : std::max(1, fontMetrics().height());
}

int HistoryView::topRow() const {
    return verticalScrollBar()->value();
}

int HistoryView::visibleRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

qint64 HistoryView::rowUnder(int y) const {
    const int height = rowHeight();
    const int rowsDown = y >= 0 ? y / height : -((-y + height - 1) / height);
    return static_cast<qint64>(topRow()) + rowsDown;
}

QModelIndex HistoryView::indexOfRow(int row) const {
    return model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QRect HistoryView::rowRect(int row) const {
    // Far-away rows are clamped: only their relation to the viewport matters.
    const qint64 y = static_cast<qint64>(row - topRow()) * rowHeight();
    const int clampedY = static_cast<int>(std::clamp<qint64>(y, -(1 << 28), 1 << 28));
    return QRect(0, clampedY, viewport()->width(), rowHeight());
}

QRect HistoryView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return QRect();
    return rowRect(index.row());
}

void HistoryView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int rows = visibleRows();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + rows)
            top = row - rows + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - rows + 1;
        break;
    case PositionAtCenter:
        top = row - rows / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex HistoryView::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= viewport()->width())
        return QModelIndex();
    const qint64 row = rowUnder(point.y());
    return row >= topRow() && row < rowCount() ? indexOfRow(static_cast<int>(row)) : QModelIndex();
}

void HistoryView::doItemsLayout() {
    // Only the row height is laid out; a font or style change may alter it.
    rowHeight_ = 0;
    QAbstractItemView::doItemsLayout();
}

// A hit at 1 ms comes several times a second: the lines shown below the new ones move down
// as they are, and only the lines that come into view are painted.
void HistoryView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    const int shownBefore = topRow();
    updateGeometries();
    const QRect area = viewport()->rect();
    const int from = rowRect(std::max(start, topRow())).top();
    const int shift = (end - start + 1) * rowHeight();
    const bool focusMarkMoves = !currentIndex().isValid() && (hasFocus() || viewport()->hasFocus());
    if (topRow() != shownBefore || focusMarkMoves || from >= area.bottom() ||
        shift >= area.bottom() - from) {
        viewport()->update();
        return;
    }
    viewport()->scroll(0, shift, QRect(0, from, area.width(), area.height() - from));
    viewport()->update(0, from, area.width(), shift);
}

void HistoryView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader follows the focus from line to line, as in Qt's own lists.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void HistoryView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State baseState = option.state;
    const bool viewHasFocus = hasFocus() || viewport()->hasFocus();
    const QModelIndex current = currentIndex();
    const QRect area = event->rect();
    const qint64 first = std::max<qint64>(rowUnder(area.top()), topRow());
    const qint64 last = std::min<qint64>(rowUnder(area.bottom()), rowCount() - 1);
    for (int row = static_cast<int>(first); row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = rowRect(row);
        option.state = baseState;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    if (!viewHasFocus)
        return;
    // With no current line, the focus mark stands where the first line shown is or would be.
    // In the text colour it stands out against the rows around a selected line too.
    paintFocusMark(painter, rowRect(current.isValid() ? current.row() : topRow()),
                   palette().color(QPalette::Text));
}

void HistoryView::scrollContentsBy(int, int) {
    viewport()->update();
}

int HistoryView::horizontalOffset() const {
    return 0;
}

int HistoryView::verticalOffset() const {
    return topRow() * rowHeight();
}

QModelIndex HistoryView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return indexOfRow(0);
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= visibleRows();
        break;
    case MovePageDown:
        row += visibleRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return indexOfRow(std::clamp(row, 0, rows - 1));
}

void HistoryView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    const qint64 first = std::max<qint64>(rowUnder(area.top()), 0);
    const qint64 last = std::min<qint64>(rowUnder(area.bottom()), rowCount() - 1);
    QItemSelection selection;
    if (first <= last)
        selection.select(indexOfRow(static_cast<int>(first)), indexOfRow(static_cast<int>(last)));
    selectionModel()->select(selection, command);
}

QRegion HistoryView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = topRow();
    const int bottom = top + visibleRows();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex())
            continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += rowRect(first).united(rowRect(last));
    }
    return region;
}

void HistoryView::updateGeometries() {
    const int rows = visibleRows();
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - rows));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(rows);
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

bool HistoryView::isIndexHidden(const QModelIndex&) const {
    return false;
}

} // namespace quilbo
