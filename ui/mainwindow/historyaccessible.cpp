#include "ui/mainwindow/historyaccessible.h"

#include <QPointer>
#include <QWindow>

#include "ui/mainwindow/historyview.h"

namespace quilbo {

namespace {

// One line of the history, found by its row.
class HistoryLineAccessible : public QAccessibleInterface {
public:
    HistoryLineAccessible(HistoryView* view, int row)
        : view_(view)
        , row_(row) {}

    bool isValid() const override { return view_ && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? index().data().toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect row = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex line = index();
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(line);
        state.focused = view_->hasFocus() && view_->currentIndex() == line;
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(line));
        state.offscreen = state.invisible;
        return state;
    }

private:
    QModelIndex index() const {
        return view_->model() ? view_->model()->index(row_, 0, view_->rootIndex()) : QModelIndex();
    }

    QPointer<HistoryView> view_;
    int row_;
};

} // namespace

HistoryAccessible::HistoryAccessible(HistoryView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

HistoryAccessible::~HistoryAccessible() {
    for (const auto& [row, id] : lines_)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* HistoryAccessible::create(const QString&, QObject* object) {
    auto* view = qobject_cast<HistoryView*>(object);
    return view ? new HistoryAccessible(view) : nullptr;
}

HistoryView* HistoryAccessible::view() const {
    return static_cast<HistoryView*>(widget());
}

int HistoryAccessible::childCount() const {
    return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
}

QAccessibleInterface* HistoryAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    auto found = lines_.find(index);
    if (found == lines_.end())
        found = lines_
                    .emplace(index, QAccessible::registerAccessibleInterface(
                                        new HistoryLineAccessible(view(), index)))
                    .first;
    return QAccessible::accessibleInterface(found->second);
}

int HistoryAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (const auto& [row, lineId] : lines_)
        if (lineId == id)
            return row;
    return -1;
}

QAccessibleInterface* HistoryAccessible::childAt(int x, int y) const {
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex line = view()->indexAt(point);
    return line.isValid() ? child(line.row()) : nullptr;
}

QAccessibleInterface* HistoryAccessible::focusChild() const {
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

} // namespace quilbo
