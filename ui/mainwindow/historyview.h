#pragma once

#include <QAbstractItemView>

namespace quilbo {

// A list of one column whose rows all have the height of the first, scrolled a whole row at
// a time. Every row's place follows from its number, so adding a row at the top costs the
// same however many rows there are; QListView would lay out every row again.
class HistoryView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit HistoryView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    bool isIndexHidden(const QModelIndex& index) const override;

private:
    int rowCount() const;
    int rowHeight() const;
    int topRow() const;
    int visibleRows() const;
    qint64 rowUnder(int y) const; // the row, maybe outside the model, that y falls in
    QModelIndex indexOfRow(int row) const;
    QRect rowRect(int row) const;

    mutable int rowHeight_ = 0;
};

} // namespace quilbo
