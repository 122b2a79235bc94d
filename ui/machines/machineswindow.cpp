#include "ui/machines/machineswindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#include "analysis/batch/runfigures.h"
#include "analysis/batch/staterun.h"
#include "analysis/batch/statespread.h"
#include "analysis/exact/exactfigures.h"
#include "analysis/model/statemachineof.h"
#include "analysis/report/reporttext.h"
#include "analysis/report/reportwords.h"
#include "chart/chartnumber.h"
#include "platform/display/fonts.h"
#include "platform/store/filesaving.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/chart/spinvaluechart.h"
#include "ui/machines/comparisontablemodel.h"
#include "ui/machines/machineeditor.h"
#include "ui/machines/spreadcomparisonchart.h"
#include "ui/presets/presetmachines.h"
#include "ui/widgets/figuretableview.h"
#include "ui/widgets/framedplacement.h"
#include "ui/widgets/savewarning.h"
#include "ui/widgets/toolwindow.h"
#include "ui/widgets/warningbox.h"
#include "ui_machineswindow.h"

namespace quilbo {

namespace {

const QString machineFilter = QStringLiteral("機種ファイル (*.json)");
const QString windowName = QStringLiteral("機種比較");
constexpr const char* notSavedMessage = u8"機種ファイルを保存できませんでした。";

// The window's own part of the store.
constexpr std::string_view storeSection = "MachinesWindow";
constexpr std::string_view placeKey = "Geometry";
constexpr std::string_view lastFileKey = "LastFile";
// Long enough that a drag of the window is one write to the store, not one a pixel.
constexpr std::chrono::milliseconds placeKeptAfter(1000);

// A figure's field is as wide as its figures, however wide the window: the room goes to
// the tables.
void keepNarrow(QWidget& field) {
    field.setMaximumWidth(field.sizeHint().width());
    field.setSizePolicy(QSizePolicy::Maximum, field.sizePolicy().verticalPolicy());
}

int everyCore() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

std::string fileText(const MachineDocument& machine) {
    return stateMachineFileText(machine);
}

} // namespace

MachinesWindow::MachinesWindow(const SettingsRecord& settings, SettingsStore& store, QWidget* owner,
                               TimeSource& time)
    : QWidget(owner, Qt::Window)
    , ui_(std::make_unique<Ui::MachinesWindow>())
    , settings_(settings)
    , store_(store)
    , comparisonTable_(new ComparisonTableModel(this))
    , editor_(nullptr)
    , placeTimer_(time.makeTimer(*this, {.name = "placeTimer", .singleShot = true},
                                 [this] { keepPlace(); })) {
    placeTimer_->setInterval(placeKeptAfter);
    ui_->setupUi(this);
    editor_ = ui_->editor;
    ui_->txtResults->setFont(fixedPitchFont());
    ui_->tblComparison->setModel(comparisonTable_);
    ui_->tblComparison->verticalHeader()->hide();
    ui_->tblComparison->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // In the machines' order until a head is clicked.
    ui_->tblComparison->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui_->tblComparison->setSortingEnabled(true);
    ui_->tblComparison->setCsvNames(QStringLiteral("比較表の保存"), QStringLiteral("hikaku.csv"),
                                    u8"比較表を保存できませんでした。");
    connect(ui_->cmdCopyTable, &QPushButton::clicked, ui_->tblComparison,
            &FigureTableView::copySelection);
    connect(ui_->cmdSaveTable, &QPushButton::clicked, ui_->tblComparison,
            &FigureTableView::askToSaveCsv);
    // Its pages share the room below the form: no chart makes the window taller than the
    // other makes it.
    ui_->picStartSpin->setMinimumHeight(ui_->picSpread->minimumHeight());
    connect(ui_->cmdSavePicture, &QPushButton::clicked, this, [this] {
        savePicture(*ui_->picSpread, QStringLiteral("推移図の保存"),
                    QStringLiteral("hikaku-suii.png"));
    });
    connect(ui_->cmdSaveStartSpin, &QPushButton::clicked, this, [this] {
        savePicture(*ui_->picStartSpin, QStringLiteral("回転数別期待値の図の保存"),
                    QStringLiteral("hikaku-kitaichi.png"));
    });
    ui_->spnPlays->setValue(10000);
    ui_->spnHours->setValue(8);
    for (QAbstractSpinBox* field :
         std::initializer_list<QAbstractSpinBox*>{ui_->spnPlays, ui_->spnHours})
        keepNarrow(*field);
    connect(ui_->cmdOpen, &QPushButton::clicked, this, &MachinesWindow::openWithDialog);
    connect(ui_->cmdSave, &QPushButton::clicked, this, &MachinesWindow::save);
    connect(ui_->cmdSaveAs, &QPushButton::clicked, this, &MachinesWindow::saveAs);
    auto* newMenu = new QMenu(ui_->cmdNew);
    const std::vector<PresetMachine>& presets = presetMachines();
    for (std::size_t i = 0; i < presets.size(); ++i)
        newMenu->addAction(qText(presets[i].document.machine.name),
                           [this, i] { newMachine(static_cast<int>(i)); });
    newMenu->addSeparator();
    newMenu->addAction(QStringLiteral("オプションの機種(&P)"), this,
                       &MachinesWindow::addOptionsMachine);
    ui_->cmdNew->setMenu(newMenu);
    connect(ui_->cmdRemove, &QPushButton::clicked, this, &MachinesWindow::removeMachine);
    connect(editor_, &MachineEditor::edited, this, &MachinesWindow::formEdited);
    connect(ui_->cmdRun, &QPushButton::clicked, this, &MachinesWindow::compare);
    connect(ui_->lstMachines, &QListWidget::currentRowChanged, this, &MachinesWindow::showMachine);
    // The session's end ends the program too; an edit is asked about where the manager lets it.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (isVisible() && isEdited() && session.allowsInteraction() && !close())
            session.cancel();
    });
    // A last file gone or spoilt since is no news worth a message: the window starts afresh.
    const QString lastFile =
        qText(store_.readSetting(settingsApplication, storeSection, lastFileKey, ""));
    if (lastFile.isEmpty() || openFile(lastFile)) {
        newMachine();
        startingMachine_ = true;
    }
    orderTabs();
    QWidget& contents = scrollWhenCramped(*this);
    fitSmallestSize(*this, contents.minimumSizeHint());
    // Contents larger than the screen scroll: a window manager keeps the size asked for, however
    // far its frame then reaches off the screen.
    resize(
        contents.sizeHint().expandedTo(contents.minimumSizeHint()).boundedTo(roomOnScreen(*this)));
    const std::string place = store_.readSetting(settingsApplication, storeSection, placeKey, "");
    keepsPlace_ =
        !place.empty() && restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(place)));
    // Kept from another screen or layout of screens, the place may lie partly off today's.
    if (keepsPlace_)
        placeFrameOnShow(*this, [](QWidget& shown) {
            const QPoint centre = frameOf(shown).center();
            const QScreen* screen = QGuiApplication::screenAt(centre);
            placeFrameInside(shown, centre,
                             (screen ? screen : shown.screen())->availableGeometry());
        });
}

MachinesWindow::~MachinesWindow() = default;

// Tab goes down the list and its buttons, through the form, then to the comparison.
void MachinesWindow::orderTabs() {
    QList<QWidget*> order{ui_->lstMachines, ui_->cmdOpen, ui_->cmdSave,
                          ui_->cmdSaveAs,   ui_->cmdNew,  ui_->cmdRemove};
    order << editor_->tabOrder();
    order << ui_->spnPlays << ui_->spnHours << ui_->cmdRun << ui_->tabResults->tabBar()
          << ui_->tblComparison << ui_->cmdCopyTable << ui_->cmdSaveTable << ui_->cmdSavePicture
          << ui_->picStartSpin << ui_->cmdSaveStartSpin << ui_->txtResults;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MachinesWindow::openWithDialog() {
    openFiles(askOpenPaths(this, QStringLiteral("機種ファイルを開く"), machineFilter));
}

bool MachinesWindow::save() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return false;
    const QString& path = documents_[static_cast<std::size_t>(row)].path;
    return path.isEmpty() ? saveAs() : saveMachine(path);
}

bool MachinesWindow::saveAs() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0 || fault_)
        return false;
    const Document& document = documents_[static_cast<std::size_t>(row)];
    const QString path = askSavePath(this, QStringLiteral("機種ファイルを保存"),
                                     QFileInfo(document.path).fileName(), machineFilter);
    return !path.isEmpty() && saveMachine(path);
}

void MachinesWindow::openFiles(const QStringList& paths) {
    for (const QString& path : paths)
        if (const std::optional<QString> fault = openFile(path))
            showWarning(this, *fault);
}

std::optional<QString> MachinesWindow::openFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": 読めません");
    const QByteArray text = file.readAll();
    StateMachineFileResult read =
        readStateMachineFile(std::string_view(text.constData(), text.size()));
    if (const auto* error = std::get_if<MachineFileError>(&read))
        return path + ": " + qText(error->message());
    dropStartingMachine();
    MachineDocument machine = std::get<MachineDocument>(std::move(read));
    std::string saved = fileText(machine);
    addMachine(std::move(machine), {path, std::move(saved)});
    keep(lastFileKey, path);
    return std::nullopt;
}

void MachinesWindow::keep(std::string_view key, const QString& text) {
    if (store_.writeSetting(settingsApplication, storeSection, key, text.toStdString()))
        store_.commit();
}

void MachinesWindow::dropStartingMachine() {
    if (!startingMachine_ || machines_.size() != 1 || isModified(0))
        return;
    startingMachine_ = false;
    machines_.clear();
    documents_.clear();
    ui_->lstMachines->clear();
}

// Written as version 2 whatever the file was, through a temporary file that takes the file's
// place only once it is whole.
bool MachinesWindow::saveMachine(const QString& path) {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0 || fault_)
        return false;
    const std::string text = fileText(machines_[static_cast<std::size_t>(row)]);
    const SaveOutcome outcome = saveWhole(path, [&text](QIODevice& file) {
        return file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
    });
    if (!outcome.saved()) {
        showNotSaved(this, notSavedMessage, path, outcome);
        return false;
    }
    documents_[static_cast<std::size_t>(row)] = {path, text};
    keep(lastFileKey, path);
    showState();
    return true;
}

void MachinesWindow::newMachine(int preset) {
    const std::vector<PresetMachine>& presets = presetMachines();
    assert(preset >= 0 && preset < static_cast<int>(presets.size()));
    const MachineDocument& machine = presets[static_cast<std::size_t>(preset)].document;
    addMachine(machine, {QString(), fileText(machine)});
}

void MachinesWindow::addOptionsMachine() {
    const TableMachine table = tableMachineFor(settings_);
    MachineDocument machine{stateMachineOf(table), shopTermsOf(table)};
    machine.machine.name = u8"オプションの機種";
    machine.machine.englishName = "The options' machine";
    std::string text = fileText(machine);
    addMachine(std::move(machine), {QString(), std::move(text)});
}

void MachinesWindow::addMachine(MachineDocument machine, Document document) {
    startingMachine_ = false;
    ui_->lstMachines->addItem(qText(machine.machine.name));
    machines_.push_back(std::move(machine));
    documents_.push_back(std::move(document));
    ui_->lstMachines->setCurrentRow(static_cast<int>(machines_.size()) - 1);
}

void MachinesWindow::removeMachine() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0 || !askToSave(static_cast<std::size_t>(row)))
        return;
    machines_.erase(machines_.begin() + row);
    documents_.erase(documents_.begin() + row);
    delete ui_->lstMachines->takeItem(row);
}

void MachinesWindow::showMachine(int row) {
    // An edit at fault stays in the form until it is put right or let go on closing.
    if (fault_ && row != shownRow_) {
        const QSignalBlocker quiet(ui_->lstMachines);
        ui_->lstMachines->setCurrentRow(shownRow_);
        showWarning(this, qText(fault_->message()));
        return;
    }
    shownRow_ = row;
    const bool shown = row >= 0 && row < static_cast<int>(machines_.size());
    editor_->setEnabled(shown);
    ui_->cmdRemove->setEnabled(shown);
    fault_.reset();
    if (shown)
        editor_->showDocument(machines_[static_cast<std::size_t>(row)]);
    showState();
}

// The form is read and checked as a machine file is; a machine at fault stays as it was.
bool MachinesWindow::applyForm() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return false;
    const bool right = editor_->apply();
    fault_ = editor_->fault();
    if (right)
        machines_[static_cast<std::size_t>(row)] = editor_->document();
    showState();
    return right;
}

void MachinesWindow::formEdited() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return;
    fault_ = editor_->fault();
    if (!fault_)
        machines_[static_cast<std::size_t>(row)] = editor_->document();
    showState();
}

bool MachinesWindow::isModified(std::size_t machine) const {
    if (static_cast<int>(machine) == ui_->lstMachines->currentRow() && fault_)
        return true;
    return fileText(machines_[machine]) != documents_[machine].savedText;
}

bool MachinesWindow::isEdited() const {
    for (std::size_t machine = 0; machine < machines_.size(); ++machine)
        if (isModified(machine))
            return true;
    return false;
}

// The caption names the selected machine's file, "[*]" marking it edited, and the list marks
// every edited machine; Save waits for every field to be right.
void MachinesWindow::showState() {
    // While the list and the machines change, one may run ahead of the other.
    const int listed = std::min(ui_->lstMachines->count(), static_cast<int>(machines_.size()));
    for (int machine = 0; machine < listed; ++machine)
        ui_->lstMachines->item(machine)->setText(
            qText(machines_[static_cast<std::size_t>(machine)].machine.name) +
            (isModified(static_cast<std::size_t>(machine)) ? QStringLiteral(" *") : QString()));
    const int row = ui_->lstMachines->currentRow();
    const bool shown = row >= 0 && row < static_cast<int>(machines_.size());
    QString document = QStringLiteral("新しい機種");
    if (shown && !documents_[static_cast<std::size_t>(row)].path.isEmpty())
        document = QFileInfo(documents_[static_cast<std::size_t>(row)].path).fileName();
    setWindowTitle(shown ? document + QStringLiteral("[*] - ") + windowName : windowName);
    setWindowModified(shown && isModified(static_cast<std::size_t>(row)));
    ui_->cmdSave->setEnabled(shown && !fault_);
    ui_->cmdSaveAs->setEnabled(shown && !fault_);
    ui_->cmdRun->setEnabled(!comparing_ && !machines_.empty() && !fault_);
}

void MachinesWindow::keepPlace() {
    placeTimer_->stop();
    keep(placeKey, QString::fromLatin1(saveGeometry().toBase64()));
}

void MachinesWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    keepPlace();
}

void MachinesWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        placeTimer_->start();
}

void MachinesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        placeTimer_->start();
}

void MachinesWindow::closeEvent(QCloseEvent* event) {
    if (askToSaveEach())
        event->accept();
    else
        event->ignore();
}

bool MachinesWindow::closeBeforeEnd() {
    return !isVisible() || !isEdited() || close();
}

bool MachinesWindow::askToSaveEach() {
    // The selected machine first, while an edit at fault is still in the form.
    const int selected = ui_->lstMachines->currentRow();
    if (selected >= 0 && !askToSave(static_cast<std::size_t>(selected)))
        return false;
    for (std::size_t machine = 0; machine < machines_.size(); ++machine)
        if (static_cast<int>(machine) != selected && !askToSave(machine))
            return false;
    return true;
}

bool MachinesWindow::askToSave(std::size_t machine) {
    if (!isModified(machine))
        return true;
    ui_->lstMachines->setCurrentRow(static_cast<int>(machine));
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Quilbo"),
        QStringLiteral("「%1」の変更を保存しますか?").arg(qText(machines_[machine].machine.name)),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // A box closed by its title bar's button, or in any way but the two, keeps the machine.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save:
        // A field at fault is shown in the form, and the machine kept to put it right.
        if (fault_)
            showWarning(this, qText(fault_->message()));
        return save();
    case QMessageBox::Discard:
        if (fault_ && static_cast<int>(machine) == shownRow_) {
            fault_.reset();
            showMachine(shownRow_);
        }
        return true;
    default:
        return false;
    }
}

void MachinesWindow::showComparison(const std::vector<ComparedMachine>& machines) {
    comparisonTable_->setMachines(machines);
    const QHeaderView& heads = *ui_->tblComparison->horizontalHeader();
    comparisonTable_->sort(heads.sortIndicatorSection(), heads.sortIndicatorOrder());
}

namespace {

// Everything a comparison shows, machine by machine in the list's order.
struct ComparisonResults {
    std::vector<MachineReport> reports;
    std::vector<ComparedMachine> machines;
    std::vector<MachineSpread> spreads;
    SpinValueFigure startSpins;
};

ComparisonResults compareMachines(const std::vector<MachineDocument>& machines,
                                  const ReportRun& run) {
    ComparisonResults results;
    results.startSpins.title =
        qText(machineReportWords(ReportLanguage::japanese).startSpinChartTitle);
    for (const MachineDocument& machine : machines) {
        const StateRunRequest request{machine.machine, machine.shop, run.plays,
                                      run.hours,       run.seed,     run.threads};
        const MachineReport& report = results.reports.emplace_back(
            MachineReport{machine, exactFigures(machine.machine, machine.shop, run.hours),
                          runFigures(runStatePlays(request), machine.machine, run.threads)});
        results.machines.push_back(comparedMachine(report));
        const QString name = qText(machine.machine.name);
        results.spreads.push_back({name, stateBalanceSpread(request)});
        SpinValueSeries& series = results.startSpins.series.emplace_back();
        series.name = name;
        const StartCounterValues& byStartSpin = report.exact.byStartSpin;
        series.breakEven = byStartSpin.breakEven;
        for (const std::int64_t counter : byStartSpin.tableCounters)
            series.points.push_back({counter, byStartSpin.yenFrom(counter)});
    }
    return results;
}

} // namespace

QStringList MachinesWindow::pictureNote(const std::vector<ComparedMachine>& machines,
                                        const std::optional<ReportRun>& run) {
    QStringList note;
    for (const ComparedMachine& machine : machines) {
        const ShopTerms& shop = machine.shop;
        note << QStringLiteral("%1：貸玉 %2 円、交換 %3 円、持ち玉 %4%")
                    .arg(qText(machine.name), qText(groupedNumber(shop.buyPrice)),
                         qText(groupedNumber(shop.sellPrice)),
                         qText(groupedNumber(shop.ownBallShare * 100)));
    }
    if (run)
        note << QStringLiteral("%1 遊戯 × %2 時間 (推移は初めの %3 遊戯)、シード %4")
                    .arg(qText(groupedNumber(run->plays)), qText(groupedNumber(run->hours)),
                         qText(groupedNumber(std::min(run->plays, balanceSpreadPlays))),
                         qText(formatNumber(run->seed)));
    return note;
}

void MachinesWindow::savePicture(const ChartView& chart, const QString& title,
                                 const QString& fileName) {
    const QString path = askSavePath(this, title, fileName, QStringLiteral("PNG 画像 (*.png)"));
    if (path.isEmpty())
        return;
    if (const SaveOutcome outcome = chart.savePicture(path); !outcome.saved())
        showNotSaved(this, u8"図を保存できませんでした。", path, outcome);
}

void MachinesWindow::compare() {
    if (machines_.empty() || comparing_ || fault_)
        return;
    comparing_ = true;
    ui_->cmdRun->setEnabled(false);
    ReportRun run{ui_->spnPlays->value(), ui_->spnHours->value(),
                  fixedSeed_.value_or(QRandomGenerator::global()->generate64()), everyCore(), 0.0};
    if (comparison_.joinable())
        comparison_.join();
    comparison_ = std::jthread([this, run, machines = machines_]() mutable {
        const auto start = std::chrono::steady_clock::now();
        ComparisonResults results = compareMachines(machines, run);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QString text =
            qText(machineReportText(results.reports, run, ReportLanguage::japanese));
        QMetaObject::invokeMethod(
            this,
            [this, text, run, results = std::move(results)]() mutable {
                ui_->txtResults->setPlainText(text);
                showComparison(results.machines);
                ui_->picSpread->setPictureNote(pictureNote(results.machines, run));
                ui_->picSpread->showSpreads(std::move(results.spreads));
                // The values are the exact model's: no run of plays to name.
                ui_->picStartSpin->setPictureNote(pictureNote(results.machines, std::nullopt));
                ui_->picStartSpin->showFigure(std::move(results.startSpins));
                comparing_ = false;
                showState();
                emit comparisonFinished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace quilbo
