#include "app/programwindows.h"

#include "ui/analysis/analysiswindow.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/optiondialog.h"
#include "ui/machines/machineswindow.h"
#include "ui/machines/presetmachines.h"
#include "ui/slumpgraph/slumpgraphwindow.h"
#include "ui/widgets/toolwindow.h"

namespace quilbo {

ProgramWindows::ProgramWindows(SettingsRecord& settings, SettingsStore& store, TimeSource& time)
    : settings_(settings)
    , store_(store)
    , time_(time) {}

void ProgramWindows::openOptions(QWidget& owner, std::function<void()> saved) {
    OptionDialog dialog(
        settings_, store_,
        [this, saved = std::move(saved)] {
            saved();
            if (analysis_)
                analysis_->settingsChanged();
        },
        &owner);
    dialog.exec();
}

void ProgramWindows::openAbout(QWidget& owner) {
    AboutDialog dialog(&owner);
    dialog.exec();
}

void ProgramWindows::openSlumpGraph(QWidget& owner, std::shared_ptr<const SlumpSeries> series) {
    showToolWindow(slumpGraph_, owner, std::move(series), &owner, time_);
}

void ProgramWindows::openAnalysis(QWidget& owner) {
    const bool made = analysis_;
    std::vector<OfferedMachine> presets;
    if (!made)
        for (const PresetMachine& preset : presetMachines())
            presets.push_back({preset.fileName, preset.document});
    showToolWindow(analysis_, owner, settings_, store_, presets, &owner, time_);
    if (!made)
        QObject::connect(analysis_, &AnalysisWindow::machinesRequested, analysis_,
                         [this] { openMachines(); });
}

// The machines window opens where the user last left it, or else over the analysis window.
void ProgramWindows::openMachines() {
    if (!machines_) {
        machines_ = new MachinesWindow(settings_, store_, analysis_.data(), time_);
        addCloseKeys(*machines_);
        if (!machines_->keepsPlace())
            placeFrameOnShow(*machines_,
                             [owner = analysis_](QWidget& shown) { placeOver(shown, *owner); });
    }
    machines_->show();
    machines_->raise();
    machines_->activateWindow();
}

} // namespace quilbo
