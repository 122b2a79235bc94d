#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/batch/runfigures.h"
#include "analysis/report/machinereport.h"

namespace quilbo {

// What a row of the table shows of a machine.
struct ComparedMachine {
    std::string name;
    double normalOdds = 0;
    ShopTerms shop;
    double meanChainLength = 0;
    double netBallsPerChain = 0;
    std::optional<double> mixedBreakEven;
    double yenPerSpin = 0;
    double yenPerHour = 0;
    RunFigures simulated;
};

// A machine the exact solver cannot reckon shows none of its exact figures.
ComparedMachine comparedMachine(const MachineReport& report);

// The machines side by side as a table: a row per machine, its machine and shop, its exact
// figures and its simulated ones, in columns of their own groups with the units in their
// heads. Sorted by the number a cell stands for, its text only for the names.
class ComparisonTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The number a cell sorts by; none for a figure the machine has not.
    static constexpr int valueRole = Qt::UserRole;

    explicit ComparisonTableModel(QObject* parent = nullptr);

    void setMachines(const std::vector<ComparedMachine>& machines);
    // The machine a row shows now, by its place in the comparison.
    int machineOfRow(int row) const { return order_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A figure the machine has not goes last either way; equal ones keep the machines' order.
    void sort(int column, Qt::SortOrder order) override;

    struct Cell {
        QString text;
        std::optional<double> value;
        QString note; // the simulated figure's standard error
    };

private:
    std::vector<std::vector<Cell>> rows_; // by machine
    std::vector<int> order_;              // the machine of each row shown
};

} // namespace quilbo
