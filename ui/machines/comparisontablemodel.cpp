#include "ui/machines/comparisontablemodel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <string>

#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/widgets/figuretableview.h"

namespace quilbo {

namespace {

enum class Group { machine, exact, simulated };

using Cell = ComparisonTableModel::Cell;

// A figure to a fixed number of decimals with its digits grouped, so that a column's figures
// line up; a value that rounds to zero shows no sign.
QString fixed(double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    if (shown.front() == '-' && shown.find_first_not_of("0.", 1) == std::string::npos)
        shown.erase(0, 1);
    return qText(groupDigits(shown));
}

Cell number(double value, int decimals) {
    if (!std::isfinite(value))
        return {QStringLiteral("-"), std::nullopt, {}};
    return {fixed(value, decimals), value, {}};
}

Cell optionalNumber(const std::optional<double>& value, int decimals) {
    return value ? number(*value, decimals) : Cell{QStringLiteral("なし"), std::nullopt, {}};
}

Cell estimate(const Estimate& figure, int decimals, double scale = 1) {
    if (!figure.known())
        return {QStringLiteral("-"), std::nullopt, {}};
    Cell cell = number(figure.value * scale, decimals);
    if (std::isfinite(figure.standardError))
        cell.note = QStringLiteral("± ") + fixed(figure.standardError * scale, decimals);
    return cell;
}

Cell odds(double oneIn) {
    if (!std::isfinite(oneIn) || oneIn <= 0)
        return {QStringLiteral("-"), std::nullopt, {}};
    return {QStringLiteral("1/") + fixed(oneIn, 1), oneIn, {}};
}

struct Column {
    Group group;
    const char* head;
    Cell (*cell)(const ComparedMachine&);
};

// The heads name their group on a line of their own, so that the exact and the simulated
// columns of one figure are never taken for each other.
const Column columns[] = {
    {Group::machine, u8"機種",
     [](const ComparedMachine& m) {
         return Cell{qText(m.name), std::nullopt, {}};
     }},
    {Group::machine, u8"通常時の当たり確率",
     [](const ComparedMachine& m) { return odds(m.normalOdds); }},
    {Group::machine, u8"回転率 (回/1000円)",
     [](const ComparedMachine& m) { return number(m.shop.spinsPer1000Yen, 1); }},
    {Group::machine, u8"貸玉単価 (円)",
     [](const ComparedMachine& m) { return number(m.shop.buyPrice, 2); }},
    {Group::machine, u8"交換単価 (円)",
     [](const ComparedMachine& m) { return number(m.shop.sellPrice, 2); }},
    {Group::machine, u8"持ち玉比率 (%)",
     [](const ComparedMachine& m) { return number(m.shop.ownBallShare * 100, 0); }},
    {Group::exact, u8"平均連チャン数 (回)",
     [](const ComparedMachine& m) { return number(m.meanChainLength, 2); }},
    {Group::exact, u8"初当たり1回の差玉 (玉)",
     [](const ComparedMachine& m) { return number(m.netBallsPerChain, 0); }},
    {Group::exact, u8"ボーダー (回/1000円)",
     [](const ComparedMachine& m) { return optionalNumber(m.mixedBreakEven, 1); }},
    {Group::exact, u8"1回転の期待値 (円)",
     [](const ComparedMachine& m) { return number(m.yenPerSpin, 2); }},
    {Group::exact, u8"時給 (円)", [](const ComparedMachine& m) { return number(m.yenPerHour, 0); }},
    {Group::simulated, u8"平均連チャン数 (回)",
     [](const ComparedMachine& m) { return estimate(m.simulated.meanChainLength, 2); }},
    {Group::simulated, u8"時給 (円)",
     [](const ComparedMachine& m) { return estimate(m.simulated.yenPerHour, 0); }},
    {Group::simulated, u8"平均収支 (円)",
     [](const ComparedMachine& m) { return estimate(m.simulated.meanPlayYen, 0); }},
    {Group::simulated, u8"標準偏差 (円)",
     [](const ComparedMachine& m) { return number(m.simulated.playYenDeviation, 0); }},
    {Group::simulated, u8"勝率 (%)",
     [](const ComparedMachine& m) { return estimate(m.simulated.winRate, 1, 100); }},
    {Group::simulated, u8"5% 点 (円)",
     [](const ComparedMachine& m) { return number(m.simulated.playYenPercentiles[0], 0); }},
    {Group::simulated, u8"中央値 (円)",
     [](const ComparedMachine& m) { return number(m.simulated.playYenPercentiles[2], 0); }},
    {Group::simulated, u8"95% 点 (円)",
     [](const ComparedMachine& m) { return number(m.simulated.playYenPercentiles[4], 0); }},
};
constexpr int columnCount = static_cast<int>(std::size(columns));
static_assert(balancePercentiles[0] == 5 && balancePercentiles[2] == 50 &&
              balancePercentiles[4] == 95);

const char* groupName(Group group) {
    switch (group) {
    case Group::machine:
        return u8"機種と店";
    case Group::exact:
        return u8"理論値";
    case Group::simulated:
        return u8"シミュレーション";
    }
    return "";
}

// The simulated columns on a tint of their own, beside the lines between the groups.
const QColor simulatedTint(0xf3, 0xf6, 0xfb);

} // namespace

ComparedMachine comparedMachine(const MachineReport& report) {
    const StateMachine& machine = report.document.machine;
    const ExactFigures& exact = report.exact;
    const double none = std::numeric_limits<double>::quiet_NaN();
    return {machine.name,
            machine.states.front().odds,
            report.document.shop,
            exact.exists ? exact.chain.meanLength : none,
            exact.exists ? exact.chain.netBalls : none,
            exact.exists ? exact.breakEven.mixed : std::nullopt,
            exact.exists ? exact.yenPerSpin : none,
            exact.exists ? exact.yenPerHour : none,
            report.simulated};
}

ComparisonTableModel::ComparisonTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void ComparisonTableModel::setMachines(const std::vector<ComparedMachine>& machines) {
    beginResetModel();
    rows_.clear();
    for (const ComparedMachine& machine : machines) {
        std::vector<Cell>& row = rows_.emplace_back();
        for (const Column& column : columns)
            row.push_back(column.cell(machine));
    }
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    endResetModel();
}

int ComparisonTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : quilbo::columnCount;
}

QVariant ComparisonTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Cell& cell = rows_[static_cast<std::size_t>(machineOfRow(index.row()))]
                            [static_cast<std::size_t>(index.column())];
    const Column& column = columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case valueRole:
        return cell.value ? QVariant(*cell.value) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return cell.note.isEmpty() ? QVariant() : QVariant(cell.text + u' ' + cell.note);
    case Qt::BackgroundRole:
        return column.group == Group::simulated ? QVariant(QBrush(simulatedTint)) : QVariant();
    default:
        return {};
    }
}

QVariant ComparisonTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= quilbo::columnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(groupName(column.group)) + u'\n' + QString::fromUtf8(column.head);
    case FigureTableView::groupStartRole:
        return section > 0 && columns[section - 1].group != column.group;
    case Qt::ToolTipRole:
        return column.group == Group::simulated
                   ? QStringLiteral("シミュレーションの値 (± 標準誤差はセルのヒントに)")
                   : QVariant();
    default:
        return {};
    }
}

void ComparisonTableModel::sort(int column, Qt::SortOrder order) {
    if (column >= quilbo::columnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rowsBefore;
    for (const QModelIndex& index : before)
        rowsBefore.push_back(machineOfRow(index.row()));
    const auto at = static_cast<std::size_t>(column);
    const bool descending = order == Qt::DescendingOrder;
    // No column: the machines' own order.
    std::iota(order_.begin(), order_.end(), 0);
    if (column >= 0)
        std::stable_sort(order_.begin(), order_.end(), [&](int left, int right) {
            const Cell& a = rows_[static_cast<std::size_t>(left)][at];
            const Cell& b = rows_[static_cast<std::size_t>(right)][at];
            if (column == 0) {
                const int compared = QString::localeAwareCompare(a.text, b.text);
                return descending ? compared > 0 : compared < 0;
            }
            if (!a.value || !b.value)
                return a.value.has_value() && !b.value.has_value();
            return descending ? *a.value > *b.value : *a.value < *b.value;
        });
    QModelIndexList after;
    for (std::size_t i = 0; i < rowsBefore.size(); ++i) {
        const auto row = std::find(order_.begin(), order_.end(), rowsBefore[i]) - order_.begin();
        after << index(static_cast<int>(row), before[static_cast<qsizetype>(i)].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace quilbo
