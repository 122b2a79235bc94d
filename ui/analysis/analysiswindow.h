#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/report/analysisreport.h"
#include "analysis/report/machinereport.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"
#include "ui/widgets/timesource.h"

namespace Ui {
class AnalysisWindow;
}

namespace quilbo {

class AnalysisChart;
class AnalysisJob;
class LeaveCheck;
class MachineJob;
class NumberField;

// A machine the window offers beside the options' one, by the name the store keeps it by.
struct OfferedMachine {
    std::string fileName;
    MachineDocument document;
};

// 収支シミュレーション: many plays of a machine and shop at once, with the exact figures beside
// the simulated ones. The machine is the options' own, read when a run starts, or a machine of
// states from the presets or a file, with its states, border and 期待値 by start spin. Modeless.
// The plays run on worker threads; the window only polls them.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    // The longest play and the most plays a run takes, which keep it bounded in time and
    // memory.
    static constexpr std::int64_t maxHours = 10'000;
    static constexpr std::int64_t maxPlaysInWindow = 1'000'000;

    // The bar follows the run by `time`'s timers.
    AnalysisWindow(const SettingsRecord& settings, QWidget* owner,
                   TimeSource& time = eventLoopTime());
    // Offers the `presets` too; the machine is at first the one the main window plays, as
    // `store` keeps it.
    AnalysisWindow(const SettingsRecord& settings, SettingsStore& store,
                   const std::vector<OfferedMachine>& presets, QWidget* owner,
                   TimeSource& time = eventLoopTime());
    ~AnalysisWindow() override;

    // Every run from now on draws from this master seed; by default each draws a fresh one.
    void setFixedSeed(std::optional<std::uint64_t> seed) { fixedSeed_ = seed; }
    bool isRunning() const { return job_ != nullptr || machineJob_ != nullptr; }
    // The last run's report, of the plays it did: of the options' machine, or of a machine of
    // states.
    const std::optional<AnalysisReport>& report() const { return report_; }
    const std::optional<MachineReport>& machineReport() const { return machineReport_; }
    // Adds the machine of a file to the choice and chooses it; false after a warning when the
    // file cannot be read or holds no good machine.
    bool chooseMachineFile(const QString& path);
    // True while the results shown are not those of the options as they are and of a run
    // that has ended: a run is under way, or the options changed since.
    bool showsOldResults() const { return resultsOld_; }

public slots:
    void startRun();
    // The plays under way are finished, and the report shows the plays done.
    void cancelRun();
    void copyResults();
    void saveTable();
    // The options may have changed: results of another machine are marked old.
    void settingsChanged();

signals:
    void runFinished();
    // The machines button was pressed: whoever made the window opens the machines window.
    void machinesRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MachineChoice {
        QString name;
        std::optional<MachineDocument> document; // none for the options' machine
        QString source;                          // the preset's file name, or the file's path
    };

    bool checkOnLeaving(NumberField* field);
    bool fieldsChecked();
    std::optional<AnalysisSetup> setupFromFields();
    void prepareRun(std::int64_t plays);
    void pollRun();
    void startMachineRun(const MachineDocument& document);
    void chooseKeptMachine(SettingsStore& store);
    void addMachineFile(const QString& path, MachineDocument document);
    std::vector<std::string> machineRunLines() const;
    void showMachineTables(bool shown);
    void machineChosen(int index);
    void showMachineReport();
    void fillMachineTables(const MachineReport& report);
    void fitTable();
    void setRunning(bool running);
    void showReport();
    void fillTable(const AnalysisReport& report);
    void widenColumns();
    void markResultsOld(const char* why);
    void fitMinimumSize();
    void nameForScreenReaders();
    void savePicture(const AnalysisChart& chart, const char* title, const char* file);

    std::unique_ptr<Ui::AnalysisWindow> ui_;
    const SettingsRecord& settings_;
    LeaveCheck* leaveCheck_;
    std::unique_ptr<WindowTimer> pollTimer_;
    std::optional<std::uint64_t> fixedSeed_;
    std::unique_ptr<AnalysisJob> job_;
    std::unique_ptr<MachineJob> machineJob_;
    std::optional<AnalysisReport> report_;
    std::optional<MachineReport> machineReport_;
    ReportRun machineRun_;               // of the machine report
    std::vector<MachineChoice> choices_; // as the machine box lists them
    std::size_t presets_ = 0;            // of the choices, after the options' machine
    SettingsStore* store_ = nullptr;     // where the main window keeps its machine
    bool userChose_ = false;             // a machine was chosen here
    int chosen_ = 0;
    bool resultsOld_ = false;
    int tableWidth_ = 0;            // of the last table filled, all of its columns in view
    std::vector<int> columnWidths_; // each column's width for its contents
    QWidget* contents_ = nullptr;
};

} // namespace quilbo
