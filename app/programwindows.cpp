#include "app/programwindows.h"

#include <QEvent>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/analysis/analysiswindow.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/optiondialog.h"
#include "ui/machines/machineswindow.h"
#include "ui/presets/presetmachines.h"
#include "ui/slumpgraph/slumpgraphwindow.h"
#include "ui/widgets/toolwindow.h"

namespace quilbo {

namespace {

// Asks `mayClose` before the window it lives in closes; the window stays open when it says no.
class CloseCheck : public QObject {
public:
    CloseCheck(QWidget& window, std::function<bool()> mayClose)
        : QObject(&window)
        , mayClose_(std::move(mayClose)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::Close || mayClose_())
            return false;
        event->ignore();
        return true;
    }

private:
    std::function<bool()> mayClose_;
};

} // namespace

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
    if (made)
        return;
    QObject::connect(analysis_, &AnalysisWindow::machinesRequested, analysis_,
                     [this] { openMachines(); });
    // Closing the owner ends the program: the machines window's edits are asked about first.
    new CloseCheck(owner, [this] { return !machines_ || machines_->closeBeforeEnd(); });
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
