#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/tablemachine.h"
#include "settings/settings.h"

class QTableWidget;

namespace Ui {
class MachinesWindow;
}

namespace quilbo {

// 機種比較: machines of modes and hit tables, read from machine files or taken from the
// options, edited in a form, saved, and compared side by side with their exact and simulated
// figures. Modeless; a comparison plays on a thread of its own and the window stays live.
class MachinesWindow : public QWidget {
    Q_OBJECT
public:
    MachinesWindow(const SettingsRecord& settings, QWidget* owner);
    ~MachinesWindow() override;

    // Every comparison from now on draws from this master seed; by default each a fresh one.
    void setFixedSeed(std::optional<std::uint64_t> seed) { fixedSeed_ = seed; }
    const std::vector<TableMachine>& machines() const { return machines_; }
    bool isComparing() const { return comparing_; }

public slots:
    // Adds the machines of the files; a bad file is named with its field and adds nothing.
    void openFiles(const QStringList& paths);
    // Writes the selected machine as it stands in the list.
    bool saveMachine(const QString& path);
    // A new machine, a copy of the preset `preset` (the first by default) or of the options'.
    void newMachine(int preset = 0);
    void addOptionsMachine();
    void removeMachine();
    // Takes the form into the selected machine, or names the field at fault and keeps it.
    bool applyForm();
    // Starts a comparison of the machines as they stand; its results show when it ends.
    void compare();

signals:
    void comparisonFinished();

private:
    void openWithDialog();
    void saveWithDialog();
    void addMachine(TableMachine machine);
    void dropStartingMachine();
    void showMachine(int row);
    void fillTable(QTableWidget& table, const std::vector<HitRow>& rows);
    void addRow(QTableWidget& table, const HitRow& row);
    std::vector<HitRow> rowsOf(const QTableWidget& table) const;
    TableMachine formMachine() const;

    std::unique_ptr<Ui::MachinesWindow> ui_;
    const SettingsRecord& settings_;
    std::vector<TableMachine> machines_;
    std::optional<std::uint64_t> fixedSeed_;
    bool comparing_ = false;
    // The window opens on the first preset; a file opened before it is edited takes its place.
    bool startingMachine_ = false;
    std::jthread comparison_; // last: joined before the rest goes
};

} // namespace quilbo
