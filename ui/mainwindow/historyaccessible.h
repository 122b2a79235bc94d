#pragma once

#include <QAccessibleWidget>
#include <unordered_map>

namespace quilbo {

class HistoryView;

// The history list as assistive tools see it: a list whose items are its lines. Qt gives
// this to its own list views only, not to a view built on QAbstractItemView.
class HistoryAccessible : public QAccessibleWidget {
public:
    explicit HistoryAccessible(HistoryView* view);
    ~HistoryAccessible() override;

    // An accessibility factory that answers for every HistoryView.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    HistoryView* view() const;

    // One item per row, made when first asked for and kept for the list's life.
    mutable std::unordered_map<int, QAccessible::Id> lines_;
};

} // namespace quilbo
