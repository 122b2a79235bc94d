#pragma once

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display.h"
#include "engine/hitdraw.h"
#include "engine/hitsound.h"
#include "platform/display/timerslack.h"
#include "session/playsession.h"
#include "settings/settings.h"
#include "ui/mainwindow/machinechoice.h"
#include "ui/mainwindow/windowopener.h"
#include "ui/widgets/timesource.h"

class QActionGroup;

namespace Ui {
class MainWindow;
}

namespace quilbo {

class FramePacer;
class HistoryModel;

// frmMain: the running totals, the statistics table and the hit history of one play, with
// the commands that start, pause, reset and end it. Its session plays; the engine writes the
// window as its display.
class MainWindow : public QMainWindow, public DisplaySurface {
    Q_OBJECT
public:
    // The menus open their dialogs and tool windows through `windows`.
    MainWindow(SettingsRecord& settings, SettingsStore& store, RandomSource& random,
               HitSound& sound, WindowOpener& windows, QWidget* parent = nullptr);
    // The play and its frames go by `time`.
    MainWindow(SettingsRecord& settings, SettingsStore& store, RandomSource& random,
               HitSound& sound, WindowOpener& windows, TimeSource& time, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setFieldText(DisplayField field, std::string_view text) override;
    void setFieldForeColor(DisplayField field, Colour colour) override;
    void setFieldBackColor(DisplayField field, Colour colour) override;
    void clearHistory() override;
    void addHistoryLineAtTop(std::string_view text) override;
    bool isMinimized() const override;
    void setCaption(std::string_view text) override;
    void setSpinInterval(int milliseconds) override;

    // What cmdEnd does to end the program; by default the process ends on the spot.
    void setProgramEnd(std::function<void()> endProgram);

    // Plays the chosen machine from a fresh play and keeps the choice for the next start; a
    // machine that cannot be read is told of, and the play goes on as it was.
    void chooseMachine(const MachineChoice& choice);
    const MachineChoice& machineChoice() const { return choice_; }

public slots:
    void startPlay();
    void pausePlay();
    void togglePlay();
    void resetPlay();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTitleUnlessMinimized();
    void tellUnreadableStore();
    void showDefaultButton();
    void playDueSpins();
    void catchUp();
    void showHeldCaption();
    void restartSchedule();
    void allowTimerSlack();
    void openOptions();
    void openAbout();
    void openSlumpGraph();
    void openAnalysis();
    void askMachineFile();
    void buildMachineMenu();
    void showMachineChoice();
    void tellUnreadableMachine();
    void endProgram();

    std::unique_ptr<Ui::MainWindow> ui_;
    SettingsRecord& settings_;
    SettingsStore& store_;
    WindowOpener& windows_;
    TimeSource& time_;
    std::unique_ptr<WindowTimer> timer1_;
    FramePacer* pacer_;
    HistoryModel* history_;
    PlaySession session_;
    std::array<QLabel*, displayFieldCount> fields_{};
    std::array<std::optional<Colour>, displayFieldCount> foreColours_{};
    std::array<std::optional<Colour>, displayFieldCount> backColours_{};
    // What the spins of a tick wrote, until the next frame shows it.
    // Kept as the engine wrote it, in storage that each spin reuses.
    struct HeldText {
        std::string text;
        bool held = false;
        void hold(std::string_view newText) {
            text.assign(newText);
            held = true;
        }
    };
    std::optional<TimerSlack> timerSlack_;
    bool holdingBack_ = false;
    std::array<HeldText, displayFieldCount> heldTexts_{};
    HeldText heldCaption_;
    std::optional<TimeSource::Clock::time_point> captionShown_;
    std::function<void()> endProgram_;
    std::optional<std::string> unreadableStore_; // until the user has been told
    MachineChoice choice_;
    std::optional<QString> unreadableMachine_; // the kept one, until the user has been told
    QActionGroup* machineEntries_ = nullptr;
    QAction* fileEntry_ = nullptr; // the machine file chosen, shown while it is
};

} // namespace quilbo
