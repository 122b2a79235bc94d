#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/analysisreport.h"
#include "settings/settings.h"
#include "ui/widgets/timesource.h"

namespace Ui {
class AnalysisWindow;
}

namespace quilbo {

class AnalysisChart;
class AnalysisJob;
class LeaveCheck;
class NumberField;

// 収支シミュレーション: many plays of the current machine and shop at once, with the exact
// figures beside the simulated ones. Modeless; reads the options when a run starts. The
// plays run on worker threads; the window only polls them.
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
    ~AnalysisWindow() override;

    // Every run from now on draws from this master seed; by default each draws a fresh one.
    void setFixedSeed(std::optional<std::uint64_t> seed) { fixedSeed_ = seed; }
    bool isRunning() const { return job_ != nullptr; }
    // The last run's report, of the plays it did.
    const std::optional<AnalysisReport>& report() const { return report_; }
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
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkOnLeaving(NumberField* field);
    std::optional<AnalysisSetup> setupFromFields();
    void pollRun();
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
    std::optional<AnalysisReport> report_;
    bool resultsOld_ = false;
    int tableWidth_ = 0;            // of the last table filled, all of its columns in view
    std::vector<int> columnWidths_; // each column's width for its contents
    QWidget* contents_ = nullptr;
};

} // namespace quilbo
