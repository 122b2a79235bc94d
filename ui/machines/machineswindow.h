#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/machinefile/machinefileerror.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/report/machinereport.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"
#include "ui/widgets/timesource.h"

namespace Ui {
class MachinesWindow;
}

namespace quilbo {

class ChartView;
class ComparisonTableModel;
class MachineEditor;
struct ComparedMachine;

// 機種比較: machines of states, read from machine files or taken from the presets or the
// options, edited in a form, saved, and compared side by side with their exact and simulated
// figures. Modeless; a comparison plays on a thread of its own and the window stays live.
class MachinesWindow : public QWidget {
    Q_OBJECT
public:
    // Keeps its place on the screen and the last machine file opened or saved in `store`; a
    // place is kept a while after the window last moved, by `time`'s timers.
    MachinesWindow(const SettingsRecord& settings, SettingsStore& store, QWidget* owner,
                   TimeSource& time = eventLoopTime());
    ~MachinesWindow() override;

    // Every comparison from now on draws from this master seed; by default each a fresh one.
    void setFixedSeed(std::optional<std::uint64_t> seed) { fixedSeed_ = seed; }
    const std::vector<MachineDocument>& machines() const { return machines_; }
    bool isComparing() const { return comparing_; }
    // True when the window took its place from the store, where the user last left it; the
    // place is checked to lie on a screen of today.
    bool keepsPlace() const { return keepsPlace_; }
    // Before the program ends: closes the window, asking of each edited machine as closing it
    // does, if it is open with an edit. False when the user keeps an edit, and the program.
    bool closeBeforeEnd();

public slots:
    // Adds the machines of the files; a bad file is named with its field and adds nothing.
    void openFiles(const QStringList& paths);
    // Writes the selected machine to its file, or to a file asked for if it has none; false
    // while a field of the form is at fault.
    bool save();
    // Writes the selected machine to this file, which becomes its own.
    bool saveMachine(const QString& path);
    // A new machine, a copy of the preset `preset` (the first by default) or of the options'.
    void newMachine(int preset = 0);
    void addOptionsMachine();
    void removeMachine();
    // Takes the form into the selected machine, or marks the field at fault with the file
    // reader's message and keeps the machine as it was. Every edit of the form does it.
    bool applyForm();
    // Starts a comparison of the machines as they stand; its results show when it ends, as a
    // table, in charts and as the report's text: each machine by the exact figures of its
    // states and the plays of the state kernel.
    void compare();

signals:
    void comparisonFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where a machine came from and what its file holds, to tell an edited machine.
    struct Document {
        QString path; // empty for a machine of no file
        std::string savedText;
    };

    void openWithDialog();
    // Adds the machine of the file; what is wrong with the file if it cannot.
    std::optional<QString> openFile(const QString& path);
    void keep(std::string_view key, const QString& text);
    void keepPlace();
    bool saveAs();
    // True while the machine differs from its file, or has a field at fault.
    bool isModified(std::size_t machine) const;
    bool isEdited() const;
    void formEdited();
    void showState();
    // Asks of each edited machine whether to save it; false when the user keeps it.
    bool askToSaveEach();
    bool askToSave(std::size_t machine);
    void addMachine(MachineDocument machine, Document document);
    void dropStartingMachine();
    void showMachine(int row);
    // Sorted as the table was.
    void showComparison(const std::vector<ComparedMachine>& machines);
    // What a picture of a chart says of itself: each machine with its shop, then the run of
    // plays it shows, if any.
    static QStringList pictureNote(const std::vector<ComparedMachine>& machines,
                                   const std::optional<ReportRun>& run);
    void savePicture(const ChartView& chart, const QString& title, const QString& fileName);
    void orderTabs();

    std::unique_ptr<Ui::MachinesWindow> ui_;
    const SettingsRecord& settings_;
    SettingsStore& store_;
    ComparisonTableModel* comparisonTable_; // the window's child
    MachineEditor* editor_;                 // of the form
    bool keepsPlace_ = false;
    // A program ended at once leaves no hide to keep the place at.
    std::unique_ptr<WindowTimer> placeTimer_;
    std::vector<MachineDocument> machines_;
    std::vector<Document> documents_;       // one per machine
    std::optional<MachineFileError> fault_; // of the form, for the selected machine
    int shownRow_ = -1;                     // of the machine in the form
    std::optional<std::uint64_t> fixedSeed_;
    bool comparing_ = false;
    // The window opens on the first preset; a file opened before it is edited takes its place.
    bool startingMachine_ = false;
    std::jthread comparison_; // last: joined before the rest goes
};

} // namespace quilbo
