#pragma once

#include <QModelIndexList>
#include <QString>
#include <QTableView>

#include "platform/store/filesaving.h"

class QAbstractItemModel;

namespace quilbo {

// The text of a table for another program: tab-separated for the clipboard, or a CSV file's
// whole text (UTF-8 with its mark, lines in CR LF). Heads first, a head's line breaks as
// blanks; the rows and columns of `cells` only, in the model's order, or all when it is empty.
enum class TableTextKind { tabs, csv };
QString tableText(const QAbstractItemModel& model, const QModelIndexList& cells,
                  TableTextKind kind);

// A table of figures the user can take away: Ctrl+C or the menu copies the selection, or the
// whole table with nothing selected, and the menu saves it all as CSV. Tab leaves the table
// instead of walking its cells. A column whose head gives `groupStartRole` true starts a group
// and has a line drawn on its left, so that groups of columns stand apart.
class FigureTableView : public QTableView {
    Q_OBJECT
public:
    static constexpr int groupStartRole = Qt::UserRole + 100;

    explicit FigureTableView(QWidget* parent = nullptr);

    // What the save dialog offers: its title, file name, and the first line of the warning
    // when the file cannot be written.
    void setCsvNames(QString title, QString fileName, const char* notSaved);
    QString selectionText(TableTextKind kind) const;
    // As it is shown, sorted as it is.
    SaveOutcome saveCsv(const QString& path) const;

public slots:
    void copySelection() const;
    void copyAll() const;
    // Asks where, and tells if it could not be written.
    void askToSaveCsv();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString csvTitle_;
    QString csvFile_;
    const char* notSaved_ = "";
};

} // namespace quilbo
