#include "ui/mainwindow/mainwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <cstdio>
#include <cstdlib>

#include "engine/playlimits.h"
#include "platform/display/fonts.h"
#include "platform/icon/appicon.h"
#include "platform/store/filesaving.h"
#include "text/qttext.h"
#include "ui/mainwindow/chosenmachine.h"
#include "ui/mainwindow/clientlayout.h"
#include "ui/mainwindow/historymodel.h"
#include "ui/mainwindow/stateplay.h"
#include "ui/presets/presetmachines.h"
#include "ui/widgets/framedplacement.h"
#include "ui/widgets/framepacer.h"
#include "ui/widgets/labelcolour.h"
#include "ui/widgets/warningbox.h"
#include "ui_mainwindow.h"

namespace quilbo {

namespace {

constexpr const char* title = "Quilbo";
constexpr const char* startCaption = u8"開始";
constexpr const char* pauseCaption = u8"休憩";
constexpr std::chrono::milliseconds initialTimerInterval(500);
// A taskbar caption changing faster than this could not be read, and each change is a round
// trip to the window system and its window manager.
constexpr std::chrono::milliseconds captionInterval(100);
constexpr const char* unreadableStoreMessage =
    u8"設定ファイルを読めなかったため、初期値を使います。\n{0}\n"
    u8"このファイルは、オプションの「OK」で保存するまで書き換えません。";
constexpr const char* unreadableMachineMessage =
    u8"選んであった台を読めなかったため、標準の台で遊びます。\n{0}";

// A fixed border with minimize and close buttons; the window cannot be maximized.
constexpr Qt::WindowFlags fixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

void endAtOnce() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

// The engine sets some colours on every spin; a palette change is worth skipping.
bool storeIfChanged(std::optional<Colour>& shown, Colour colour) {
    if (shown == colour)
        return false;
    shown = colour;
    return true;
}

} // namespace

static_assert(std::is_same_v<PlaySession::Clock, TimeSource::Clock>);

MainWindow::MainWindow(SettingsRecord& settings, SettingsStore& store, RandomSource& random,
                       HitSound& sound, WindowOpener& windows, QWidget* parent)
    : MainWindow(settings, store, random, sound, windows, eventLoopTime(), parent) {}

MainWindow::MainWindow(SettingsRecord& settings, SettingsStore& store, RandomSource& random,
                       HitSound& sound, WindowOpener& windows, TimeSource& time, QWidget* parent)
    : QMainWindow(parent, fixedWindowFlags)
    , ui_(std::make_unique<Ui::MainWindow>())
    , settings_(settings)
    , store_(store)
    , windows_(windows)
    , time_(time)
    , timer1_(time.makeTimer(*this, {.name = "Timer1", .type = Qt::PreciseTimer},
                             [this] { playDueSpins(); }))
    , pacer_(new FramePacer(
          *this, [this] { catchUp(); }, time))
    , history_(new HistoryModel(this))
    , session_(settings, *this, random, sound)
    , endProgram_(endAtOnce) {
    ui_->setupUi(this);
    setFont(uiFont());
    setWindowIcon(programIcon());
    ui_->cmdReset->setFont(proportionalFont());
    ui_->cmdPlay->setFont(proportionalFont());
    ui_->lstRireki->setFont(fixedPitchFont());
    ui_->lstRireki->setModel(history_);
    ui_->mnuRun->insertSeparator(ui_->mnuReset)->setObjectName(QStringLiteral("sep1"));
    ui_->mnuRun->insertSeparator(ui_->mnuEnd)->setObjectName(QStringLiteral("sep2"));
    ui_->clientArea->setAutoFillBackground(true);
    ui_->clientArea->setBackgroundRole(QPalette::Button);
    fields_ = buildClientLayout(*ui_->clientArea);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    placeFrameOnShow(*this, centreOnScreen);

    timer1_->setInterval(initialTimerInterval);

    connect(ui_->mnuStart, &QAction::triggered, this, &MainWindow::startPlay);
    connect(ui_->mnuStop, &QAction::triggered, this, &MainWindow::pausePlay);
    connect(ui_->mnuReset, &QAction::triggered, this, &MainWindow::resetPlay);
    connect(ui_->mnuEnd, &QAction::triggered, this, &MainWindow::close);
    connect(ui_->mnuOption, &QAction::triggered, this, &MainWindow::openOptions);
    connect(ui_->mnuAbout, &QAction::triggered, this, &MainWindow::openAbout);
    connect(ui_->mnuGraph, &QAction::triggered, this, &MainWindow::openSlumpGraph);
    connect(ui_->mnuSimulation, &QAction::triggered, this, &MainWindow::openAnalysis);
    buildMachineMenu();
    connect(ui_->cmdPlay, &QPushButton::clicked, this, &MainWindow::togglePlay);
    connect(ui_->cmdReset, &QPushButton::clicked, this, &MainWindow::resetPlay);
    connect(ui_->cmdEnd, &QPushButton::clicked, this, &MainWindow::endProgram);
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::showDefaultButton);

    loadSettings(settings_, store_);
    unreadableStore_ = store_.unreadableLocation();
    fitLivePlay(settings_);
    if (const MachineChoice kept = keptMachineChoice(store_);
        kept.kind != MachineChoice::Kind::standard) {
        auto read = readChosenMachine(kept);
        if (const QString* fault = std::get_if<QString>(&read)) {
            unreadableMachine_ = *fault;
        } else {
            choice_ = kept;
            session_.playMachine(
                std::make_unique<StatePlay>(std::get<MachineDocument>(std::move(read)), settings_));
        }
    }
    showMachineChoice();
    resetPlay();
    ui_->mnuStop->setEnabled(false);
    ui_->cmdPlay->setFocus();
}

MainWindow::~MainWindow() {
    // Closing the tool windows among the children moves the focus after the form is gone.
    disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::showDefaultButton);
}

void MainWindow::setFieldText(DisplayField field, std::string_view text) {
    const int index = fieldIndex(field);
    if (holdingBack_) {
        heldTexts_[index].hold(text);
        return;
    }
    heldTexts_[index].held = false;
    fields_[index]->setText(qText(text));
}

void MainWindow::setFieldForeColor(DisplayField field, Colour colour) {
    const int index = fieldIndex(field);
    if (storeIfChanged(foreColours_[index], colour))
        showTextColour(*fields_[index], colour);
}

void MainWindow::setFieldBackColor(DisplayField field, Colour colour) {
    const int index = fieldIndex(field);
    if (storeIfChanged(backColours_[index], colour))
        showBackColour(*fields_[index], colour);
}

void MainWindow::clearHistory() {
    history_->clear();
}

void MainWindow::addHistoryLineAtTop(std::string_view text) {
    history_->addLineAtTop(text);
}

bool MainWindow::isMinimized() const {
    return QMainWindow::isMinimized();
}

void MainWindow::setCaption(std::string_view text) {
    if (holdingBack_) {
        heldCaption_.hold(text);
        return;
    }
    heldCaption_.held = false;
    setWindowTitle(qText(text));
}

void MainWindow::setSpinInterval(int milliseconds) {
    timer1_->setInterval(std::chrono::milliseconds(milliseconds));
    restartSchedule();
    allowTimerSlack();
}

void MainWindow::setProgramEnd(std::function<void()> endProgram) {
    endProgram_ = std::move(endProgram);
}

void MainWindow::startPlay() {
    timer1_->start();
    restartSchedule();
    allowTimerSlack();
    ui_->mnuStart->setEnabled(false);
    ui_->mnuStop->setEnabled(true);
    ui_->cmdPlay->setText(QString::fromUtf8(pauseCaption));
}

void MainWindow::pausePlay() {
    timer1_->stop();
    timerSlack_.reset();
    pacer_->flush(); // the last spin's texts
    showHeldCaption();
    ui_->mnuStart->setEnabled(true);
    ui_->mnuStop->setEnabled(false);
    ui_->cmdPlay->setText(QString::fromUtf8(startCaption));
}

void MainWindow::togglePlay() {
    if (ui_->cmdPlay->text() == QString::fromUtf8(startCaption))
        startPlay();
    else
        pausePlay();
}

void MainWindow::resetPlay() {
    session_.reset();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    showTitleUnlessMinimized();
    // Over the window once it is there, and once only.
    if (unreadableStore_)
        QMetaObject::invokeMethod(this, &MainWindow::tellUnreadableStore, Qt::QueuedConnection);
    if (unreadableMachine_)
        QMetaObject::invokeMethod(this, &MainWindow::tellUnreadableMachine, Qt::QueuedConnection);
}

void MainWindow::tellUnreadableStore() {
    if (!unreadableStore_)
        return;
    const QString location = qText(*unreadableStore_);
    unreadableStore_.reset();
    showWarning(this,
                QString::fromUtf8(unreadableStoreMessage).replace(QStringLiteral("{0}"), location));
}

void MainWindow::tellUnreadableMachine() {
    if (!unreadableMachine_)
        return;
    const QString fault = *std::exchange(unreadableMachine_, std::nullopt);
    showWarning(this,
                QString::fromUtf8(unreadableMachineMessage).replace(QStringLiteral("{0}"), fault));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        showTitleUnlessMinimized();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter comes here when the focus is on no button: cmdPlay is the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ui_->cmdPlay->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::showDefaultButton() {
    // Qt keeps a default button only in dialogs: here cmdPlay is marked as the one Enter
    // presses whenever no other button has the focus.
    const QWidget* focus = QApplication::focusWidget();
    ui_->cmdPlay->setDefault(focus != ui_->cmdReset && focus != ui_->cmdEnd);
}

void MainWindow::showTitleUnlessMinimized() {
    if (isMinimized())
        return;
    heldCaption_.held = false;
    setWindowTitle(QString::fromUtf8(title));
}

// Spins slower than the screen's frames write the labels as they come. Faster ones set their
// texts and caption in the window, which passes the latest on once a frame.
void MainWindow::playDueSpins() {
    holdingBack_ = timer1_->interval() < pacer_->frameInterval();
    session_.playDueSpins(time_.now());
    if (std::exchange(holdingBack_, false))
        pacer_->requestCatchUp();
}

void MainWindow::catchUp() {
    for (std::size_t index = 0; index < heldTexts_.size(); ++index)
        if (std::exchange(heldTexts_[index].held, false))
            fields_[index]->setText(qText(heldTexts_[index].text));
    if (!heldCaption_.held)
        return;
    if (captionShown_ && time_.now() - *captionShown_ < captionInterval)
        pacer_->requestCatchUp();
    else
        showHeldCaption();
}

void MainWindow::showHeldCaption() {
    if (!std::exchange(heldCaption_.held, false))
        return;
    captionShown_ = time_.now();
    setWindowTitle(qText(heldCaption_.text));
}

// Spins faster than the screen shows them need no wake-up each: ticks that come up to a frame
// late play together the spins that fell due, and the window wakes a twentieth as often.
void MainWindow::allowTimerSlack() {
    const auto frame = pacer_->frameInterval();
    if (timer1_->isActive() && timer1_->interval() < frame) {
        if (!timerSlack_)
            timerSlack_.emplace(frame);
    } else {
        timerSlack_.reset();
    }
}

void MainWindow::restartSchedule() {
    session_.restartSchedule(time_.now(), timer1_->interval());
}

void MainWindow::openOptions() {
    windows_.openOptions(*this, [this] { resetPlay(); });
}

void MainWindow::openAbout() {
    windows_.openAbout(*this);
}

void MainWindow::openSlumpGraph() {
    windows_.openSlumpGraph(*this, session_.slumpSeries());
}

void MainWindow::openAnalysis() {
    windows_.openAnalysis(*this);
}

// After the tool windows: the options' machine, the presets, and a file's machine once chosen.
void MainWindow::buildMachineMenu() {
    auto* menu = new QMenu(QString::fromUtf8(u8"台を選ぶ(&K)"), this);
    menu->setObjectName(QStringLiteral("mnuMachine"));
    ui_->mnuTool->addMenu(menu)->setObjectName(QStringLiteral("mnuMachine"));
    machineEntries_ = new QActionGroup(this);
    const auto addEntry = [&](const QString& text, const MachineChoice& choice) {
        QAction* entry = menu->addAction(text);
        entry->setCheckable(true);
        machineEntries_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, choice] { chooseMachine(choice); });
        return entry;
    };
    addEntry(QString::fromUtf8(u8"標準の台(&S)"), {})
        ->setObjectName(QStringLiteral("mnuStandardMachine"));
    menu->addSeparator();
    for (const PresetMachine& preset : presetMachines())
        addEntry(qText(preset.document.machine.name).replace(u'&', QStringLiteral("&&")),
                 {MachineChoice::Kind::preset, preset.fileName})
            ->setObjectName(QStringLiteral("mnuPreset:") + qText(preset.fileName));
    menu->addSeparator();
    fileEntry_ = menu->addAction(QString());
    fileEntry_->setObjectName(QStringLiteral("mnuChosenFile"));
    fileEntry_->setCheckable(true);
    machineEntries_->addAction(fileEntry_);
    connect(fileEntry_, &QAction::triggered, this, [this] { showMachineChoice(); });
    QAction* open = menu->addAction(QString::fromUtf8(u8"ファイルから開く(&O)..."));
    open->setObjectName(QStringLiteral("mnuMachineFile"));
    connect(open, &QAction::triggered, this, &MainWindow::askMachineFile);
}

// The entry of the machine played is checked; a file's has an entry while it is played.
void MainWindow::showMachineChoice() {
    const bool file = choice_.kind == MachineChoice::Kind::file;
    fileEntry_->setVisible(file);
    if (file) {
        fileEntry_->setText(
            QFileInfo(qText(choice_.name)).fileName().replace(u'&', QStringLiteral("&&")));
        fileEntry_->setToolTip(qText(choice_.name));
        fileEntry_->setChecked(true);
        return;
    }
    const QString name = choice_.kind == MachineChoice::Kind::standard
                             ? QStringLiteral("mnuStandardMachine")
                             : QStringLiteral("mnuPreset:") + qText(choice_.name);
    for (QAction* entry : machineEntries_->actions())
        if (entry->objectName() == name)
            entry->setChecked(true);
}

void MainWindow::askMachineFile() {
    const QStringList paths = askOpenPaths(this, QString::fromUtf8(u8"機種ファイルを開く"),
                                           QString::fromUtf8(u8"機種ファイル (*.json)"));
    if (!paths.isEmpty())
        chooseMachine({MachineChoice::Kind::file, paths.front().toStdString()});
}

void MainWindow::chooseMachine(const MachineChoice& choice) {
    std::unique_ptr<StatePlay> machine;
    if (choice.kind != MachineChoice::Kind::standard) {
        auto read = readChosenMachine(choice);
        if (const QString* fault = std::get_if<QString>(&read)) {
            showMachineChoice();
            showWarning(this, *fault);
            return;
        }
        machine =
            std::make_unique<StatePlay>(std::get<MachineDocument>(std::move(read)), settings_);
    }
    session_.playMachine(std::move(machine));
    choice_ = choice;
    keepMachineChoice(store_, choice_);
    showMachineChoice();
    resetPlay();
}

void MainWindow::endProgram() {
    // Nothing of the play may run after the end, even where the end is a test's stand-in.
    timer1_->stop();
    endProgram_();
}

} // namespace quilbo
