#include "ui/widgets/figuretableview.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <set>
#include <string>
#include <vector>

#include "analysis/report/csvtables.h"
#include "text/qttext.h"
#include "ui/widgets/savewarning.h"

namespace quilbo {

namespace {

QString oneLine(QString text) {
    text.replace(u'\t', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString joined(const QStringList& fields, TableTextKind kind) {
    if (kind == TableTextKind::tabs)
        return fields.join(u'\t') + u'\n';
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(fields.size()));
    for (const QString& field : fields)
        texts.push_back(field.toStdString());
    return qText(csvLine(texts));
}

bool startsGroup(const QAbstractItemModel* model, int column) {
    return model && column > 0 &&
           model->headerData(column, Qt::Horizontal, FigureTableView::groupStartRole).toBool();
}

// The heads carry the line between groups up through themselves.
class GroupHeader : public QHeaderView {
public:
    explicit GroupHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (!startsGroup(model(), logicalIndex))
            return;
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->restore();
    }
};

} // namespace

QString tableText(const QAbstractItemModel& model, const QModelIndexList& cells,
                  TableTextKind kind) {
    std::set<int> rows;
    std::set<int> columns;
    std::set<std::pair<int, int>> chosen;
    for (const QModelIndex& cell : cells) {
        rows.insert(cell.row());
        columns.insert(cell.column());
        chosen.emplace(cell.row(), cell.column());
    }
    const bool whole = cells.isEmpty();
    if (whole) {
        for (int row = 0; row < model.rowCount(); ++row)
            rows.insert(row);
        for (int column = 0; column < model.columnCount(); ++column)
            columns.insert(column);
    }
    QString text = kind == TableTextKind::csv ? qText(utf8ByteOrderMark) : QString();
    QStringList heads;
    for (const int column : columns)
        heads << oneLine(model.headerData(column, Qt::Horizontal).toString());
    text += joined(heads, kind);
    for (const int row : rows) {
        QStringList fields;
        // A selection of no rectangle leaves the cells outside it blank.
        for (const int column : columns)
            fields << (whole || chosen.contains({row, column})
                           ? oneLine(model.index(row, column).data().toString())
                           : QString());
        text += joined(fields, kind);
    }
    return text;
}

FigureTableView::FigureTableView(QWidget* parent)
    : QTableView(parent) {
    setHorizontalHeader(new GroupHeader(this));
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void FigureTableView::setCsvNames(QString title, QString fileName, const char* notSaved) {
    csvTitle_ = std::move(title);
    csvFile_ = std::move(fileName);
    notSaved_ = notSaved;
}

QString FigureTableView::selectionText(TableTextKind kind) const {
    if (!model())
        return {};
    return tableText(
        *model(), selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList(), kind);
}

SaveOutcome FigureTableView::saveCsv(const QString& path) const {
    const QByteArray text =
        model() ? tableText(*model(), {}, TableTextKind::csv).toUtf8() : QByteArray();
    return saveWhole(path, [&text](QIODevice& file) { return file.write(text) == text.size(); });
}

void FigureTableView::copySelection() const {
    QGuiApplication::clipboard()->setText(selectionText(TableTextKind::tabs));
}

void FigureTableView::copyAll() const {
    if (model())
        QGuiApplication::clipboard()->setText(tableText(*model(), {}, TableTextKind::tabs));
}

void FigureTableView::askToSaveCsv() {
    const QString path =
        askSavePath(this, csvTitle_, csvFile_, QStringLiteral("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    if (const SaveOutcome outcome = saveCsv(path); !outcome.saved())
        showNotSaved(this, notSaved_, path, outcome);
}

void FigureTableView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FigureTableView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy =
        menu.addAction(QStringLiteral("コピー(&C)"), this, &FigureTableView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel() && selectionModel()->hasSelection());
    menu.addAction(QStringLiteral("表全体をコピー(&A)"), this, &FigureTableView::copyAll);
    menu.addSeparator();
    menu.addAction(QStringLiteral("CSV ファイルに保存(&S)..."), this,
                   &FigureTableView::askToSaveCsv);
    menu.exec(event->globalPos());
}

void FigureTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!model())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (int column = 1; column < model()->columnCount(); ++column) {
        if (!startsGroup(model(), column) || isColumnHidden(column))
            continue;
        const int x = columnViewportPosition(column);
        painter.drawLine(x, 0, x, viewport()->height());
    }
}

} // namespace quilbo
