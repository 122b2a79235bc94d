#pragma once

#include <QPointer>

#include "settings/settings.h"
#include "settings/settingsstore.h"
#include "ui/mainwindow/windowopener.h"
#include "ui/widgets/timesource.h"

namespace quilbo {

class AnalysisWindow;
class MachinesWindow;
class SlumpGraphWindow;

// The program's dialogs and tool windows, opened as the main window's menus ask: the options
// and the About box, the slump graph, and the play analysis, whose machines button opens the
// machines window over it. Options saved mark an analysis of the machine before as old.
class ProgramWindows : public WindowOpener {
public:
    // The tool windows go by `time`.
    ProgramWindows(SettingsRecord& settings, SettingsStore& store,
                   TimeSource& time = eventLoopTime());

    void openOptions(QWidget& owner, std::function<void()> saved) override;
    void openAbout(QWidget& owner) override;
    void openSlumpGraph(QWidget& owner, std::shared_ptr<const SlumpSeries> series) override;
    void openAnalysis(QWidget& owner) override;

private:
    void openMachines();

    SettingsRecord& settings_;
    SettingsStore& store_;
    TimeSource& time_;
    QPointer<SlumpGraphWindow> slumpGraph_;
    QPointer<AnalysisWindow> analysis_;
    QPointer<MachinesWindow> machines_;
};

} // namespace quilbo
