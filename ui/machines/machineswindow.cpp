#include "ui/machines/machineswindow.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QRandomGenerator>
#include <QTableWidget>
#include <cassert>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "analysis/machinecomparison.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/tablerun.h"
#include "platform/display/fonts.h"
#include "platform/store/filesaving.h"
#include "text/qttext.h"
#include "ui/machines/presetmachines.h"
#include "ui/widgets/toolwindow.h"
#include "ui/widgets/warningbox.h"
#include "ui_machineswindow.h"

namespace quilbo {

namespace {

enum Column { shareColumn, ballsColumn, nextColumn, spinsColumn };

// In the order of MachineMode; the files and the English report keep the English names.
const char* const modeNames[] = {u8"通常", u8"確変", u8"ST", u8"時短"};
const QString machineFilter = QStringLiteral("機種ファイル (*.json)");

double cellNumber(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().toDouble() : 0.0;
}

MachineMode nextMode(const QTableWidget& table, int row) {
    const auto* next = qobject_cast<const QComboBox*>(table.cellWidget(row, nextColumn));
    return static_cast<MachineMode>(next ? next->currentIndex() : 0);
}

// The spins of a row that lasts a number of them are a whole number in the files' range, as
// the reader would say; checked before they become a whole number, which a huge value is not.
std::optional<MachineFileError> spinsFault(const QTableWidget& table, const std::string& field) {
    for (int row = 0; row < table.rowCount(); ++row) {
        const double spins = cellNumber(table, row, spinsColumn);
        if (!hasFixedLength(nextMode(table, row)) ||
            (spins >= 1 && spins <= static_cast<double>(mostSpins) && spins == std::floor(spins)))
            continue;
        const QTableWidgetItem* item = table.item(row, spinsColumn);
        return MachineFileError{field + "[" + std::to_string(row) + "].spins",
                                (item ? item->text().left(40).toStdString() : std::string()) +
                                    " is not a whole number from 1 to " +
                                    std::to_string(mostSpins)};
    }
    return std::nullopt;
}

// Room for a table's header and this many rows, so that a hit table is seen at a glance.
constexpr int rowsInView = 5;

void showRows(QTableWidget& table, int rows) {
    table.setMinimumHeight(table.horizontalHeader()->sizeHint().height() +
                           rows * table.verticalHeader()->defaultSectionSize() +
                           2 * table.frameWidth());
}

// A figure's field is as wide as its figures, however wide the window: the room goes to
// the tables.
void keepNarrow(QWidget& field) {
    field.setMaximumWidth(field.sizeHint().width());
    field.setSizePolicy(QSizePolicy::Maximum, field.sizePolicy().verticalPolicy());
}

int everyCore() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

} // namespace

MachinesWindow::MachinesWindow(const SettingsRecord& settings, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , ui_(std::make_unique<Ui::MachinesWindow>())
    , settings_(settings) {
    ui_->setupUi(this);
    ui_->txtResults->setFont(fixedPitchFont());
    ui_->spnPlays->setValue(10000);
    ui_->spnHours->setValue(8);
    for (QTableWidget* table : {ui_->tblNormal, ui_->tblSupport}) {
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        showRows(*table, rowsInView);
    }
    for (QAbstractSpinBox* field : std::initializer_list<QAbstractSpinBox*>{
             ui_->spnNormalOdds, ui_->spnSupportOdds, ui_->spnSpinsPer1000, ui_->spnSupportBalls,
             ui_->spnNormalPerHour, ui_->spnSupportPerHour, ui_->spnYuAfter, ui_->spnYuSpins,
             ui_->spnBuyPrice, ui_->spnSellPrice, ui_->spnOwnShare, ui_->spnPlays, ui_->spnHours})
        keepNarrow(*field);
    ui_->txtName->setMinimumWidth(ui_->txtName->fontMetrics().averageCharWidth() * 32);
    keepNarrow(*ui_->txtName);
    connect(ui_->cmdOpen, &QPushButton::clicked, this, &MachinesWindow::openWithDialog);
    connect(ui_->cmdSave, &QPushButton::clicked, this, &MachinesWindow::saveWithDialog);
    auto* newMenu = new QMenu(ui_->cmdNew);
    const std::vector<TableMachine>& presets = presetMachines();
    for (std::size_t i = 0; i < presets.size(); ++i)
        newMenu->addAction(qText(presets[i].name), [this, i] { newMachine(static_cast<int>(i)); });
    newMenu->addSeparator();
    newMenu->addAction(QStringLiteral("オプションの機種(&P)"), this,
                       &MachinesWindow::addOptionsMachine);
    ui_->cmdNew->setMenu(newMenu);
    connect(ui_->cmdRemove, &QPushButton::clicked, this, &MachinesWindow::removeMachine);
    connect(ui_->cmdApply, &QPushButton::clicked, this, &MachinesWindow::applyForm);
    connect(ui_->cmdRun, &QPushButton::clicked, this, &MachinesWindow::compare);
    connect(ui_->cmdAddNormalRow, &QPushButton::clicked, this,
            [this] { addRow(*ui_->tblNormal, {}); });
    connect(ui_->cmdAddSupportRow, &QPushButton::clicked, this,
            [this] { addRow(*ui_->tblSupport, {}); });
    connect(ui_->cmdRemoveNormalRow, &QPushButton::clicked, this,
            [this] { ui_->tblNormal->removeRow(ui_->tblNormal->currentRow()); });
    connect(ui_->cmdRemoveSupportRow, &QPushButton::clicked, this,
            [this] { ui_->tblSupport->removeRow(ui_->tblSupport->currentRow()); });
    connect(ui_->lstMachines, &QListWidget::currentRowChanged, this, &MachinesWindow::showMachine);
    newMachine();
    startingMachine_ = true;
    QWidget& contents = scrollWhenCramped(*this);
    fitSmallestSize(*this, contents.minimumSizeHint());
    resize(contents.sizeHint().expandedTo(contents.minimumSizeHint()));
}

MachinesWindow::~MachinesWindow() = default;

void MachinesWindow::openWithDialog() {
    openFiles(askOpenPaths(this, QStringLiteral("機種ファイルを開く"), machineFilter));
}

void MachinesWindow::saveWithDialog() {
    if (ui_->lstMachines->currentRow() < 0)
        return;
    const QString path =
        askSavePath(this, QStringLiteral("機種ファイルを保存"), QString(), machineFilter);
    if (!path.isEmpty())
        saveMachine(path);
}

void MachinesWindow::openFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            showWarning(this, path + QStringLiteral(": 読めません"));
            continue;
        }
        const QByteArray text = file.readAll();
        MachineFileResult read = readMachineFile(std::string_view(text.constData(), text.size()));
        if (const auto* error = std::get_if<MachineFileError>(&read)) {
            showWarning(this, path + ": " + qText(error->message()));
            continue;
        }
        dropStartingMachine();
        addMachine(std::get<TableMachine>(std::move(read)));
    }
}

void MachinesWindow::dropStartingMachine() {
    if (!startingMachine_)
        return;
    startingMachine_ = false;
    machines_.clear();
    ui_->lstMachines->clear();
}

bool MachinesWindow::saveMachine(const QString& path) {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return false;
    const std::string text = machineFileText(machines_[static_cast<std::size_t>(row)]);
    const bool saved = saveWhole(path, [&text](QIODevice& file) {
        return file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
    });
    if (!saved) {
        showWarning(this, path + QStringLiteral(": 保存できません"));
        return false;
    }
    return true;
}

void MachinesWindow::newMachine(int preset) {
    const std::vector<TableMachine>& presets = presetMachines();
    assert(preset >= 0 && preset < static_cast<int>(presets.size()));
    addMachine(presets[static_cast<std::size_t>(preset)]);
}

void MachinesWindow::addOptionsMachine() {
    TableMachine machine = tableMachineFor(settings_);
    machine.name = "オプションの機種";
    addMachine(std::move(machine));
}

void MachinesWindow::addMachine(TableMachine machine) {
    startingMachine_ = false;
    ui_->lstMachines->addItem(qText(machine.name));
    machines_.push_back(std::move(machine));
    ui_->lstMachines->setCurrentRow(static_cast<int>(machines_.size()) - 1);
}

void MachinesWindow::removeMachine() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return;
    machines_.erase(machines_.begin() + row);
    delete ui_->lstMachines->takeItem(row);
}

void MachinesWindow::showMachine(int row) {
    const bool shown = row >= 0 && row < static_cast<int>(machines_.size());
    for (QWidget* widget :
         {static_cast<QWidget*>(ui_->cmdApply), static_cast<QWidget*>(ui_->cmdSave),
          static_cast<QWidget*>(ui_->cmdRemove)})
        widget->setEnabled(shown);
    if (!shown)
        return;
    const TableMachine& machine = machines_[static_cast<std::size_t>(row)];
    ui_->txtName->setText(qText(machine.name));
    ui_->txtName->setCursorPosition(0);
    ui_->spnNormalOdds->setValue(machine.normalOdds);
    ui_->spnSupportOdds->setValue(machine.supportOdds);
    ui_->spnSpinsPer1000->setValue(machine.spinsPer1000Yen());
    ui_->spnSupportBalls->setValue(machine.supportBallsPerSpin);
    ui_->spnNormalPerHour->setValue(static_cast<int>(machine.normalSpinsPerHour));
    ui_->spnSupportPerHour->setValue(static_cast<int>(machine.supportSpinsPerHour));
    ui_->chkYuTime->setChecked(machine.yuTime.has_value());
    ui_->spnYuAfter->setValue(machine.yuTime ? static_cast<int>(machine.yuTime->after) : 500);
    ui_->spnYuSpins->setValue(machine.yuTime ? static_cast<int>(machine.yuTime->spins) : 500);
    ui_->chkYuCountsJitan->setChecked(!machine.yuTime || machine.yuTime->countsJitan);
    ui_->spnBuyPrice->setValue(machine.shop.buyPrice);
    ui_->spnSellPrice->setValue(machine.shop.sellPrice);
    ui_->spnOwnShare->setValue(machine.shop.ownBallShare);
    fillTable(*ui_->tblNormal, machine.normalTable);
    fillTable(*ui_->tblSupport, machine.supportTable);
}

void MachinesWindow::fillTable(QTableWidget& table, const std::vector<HitRow>& rows) {
    table.setRowCount(0);
    for (const HitRow& row : rows)
        addRow(table, row);
}

void MachinesWindow::addRow(QTableWidget& table, const HitRow& row) {
    const int at = table.rowCount();
    table.insertRow(at);
    table.setItem(at, shareColumn, new QTableWidgetItem(QString::number(row.share, 'g', 15)));
    table.setItem(at, ballsColumn, new QTableWidgetItem(QString::number(row.balls, 'g', 15)));
    auto* next = new QComboBox(&table);
    for (const char* name : modeNames)
        next->addItem(QString::fromUtf8(name));
    next->setCurrentIndex(static_cast<int>(row.next));
    table.setCellWidget(at, nextColumn, next);
    table.setItem(at, spinsColumn, new QTableWidgetItem(QString::number(row.spins)));
}

std::vector<HitRow> MachinesWindow::rowsOf(const QTableWidget& table) const {
    std::vector<HitRow> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        HitRow hit;
        hit.share = cellNumber(table, row, shareColumn);
        hit.balls = cellNumber(table, row, ballsColumn);
        hit.next = nextMode(table, row);
        if (hasFixedLength(hit.next))
            hit.spins = static_cast<std::int64_t>(cellNumber(table, row, spinsColumn));
        rows.push_back(hit);
    }
    return rows;
}

TableMachine MachinesWindow::formMachine() const {
    TableMachine machine;
    machine.name = ui_->txtName->text().toStdString();
    machine.normalOdds = ui_->spnNormalOdds->value();
    machine.supportOdds = ui_->spnSupportOdds->value();
    machine.normalTable = rowsOf(*ui_->tblNormal);
    machine.supportTable = rowsOf(*ui_->tblSupport);
    machine.shop = {ui_->spnBuyPrice->value(), ui_->spnSellPrice->value(),
                    ui_->spnOwnShare->value()};
    machine.ballsPer1000Yen = 1000.0 / machine.shop.buyPrice;
    machine.normalBallsPerSpin = machine.ballsPer1000Yen / ui_->spnSpinsPer1000->value();
    machine.supportBallsPerSpin = ui_->spnSupportBalls->value();
    machine.normalSpinsPerHour = ui_->spnNormalPerHour->value();
    machine.supportSpinsPerHour = ui_->spnSupportPerHour->value();
    if (ui_->chkYuTime->isChecked())
        machine.yuTime = YuTime{ui_->spnYuAfter->value(), ui_->spnYuSpins->value(),
                                ui_->chkYuCountsJitan->isChecked()};
    return machine;
}

// The form goes through the machine file's own reader, so that an edited machine is checked
// by the same rules as one read from a file.
bool MachinesWindow::applyForm() {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0)
        return false;
    for (const auto& [table, field] :
         {std::pair{ui_->tblNormal, "normalTable"}, std::pair{ui_->tblSupport, "supportTable"}})
        if (const auto fault = spinsFault(*table, field)) {
            showWarning(this, qText(fault->message()));
            return false;
        }
    MachineFileResult read = readMachineFile(machineFileText(formMachine()));
    if (const auto* error = std::get_if<MachineFileError>(&read)) {
        showWarning(this, qText(error->message()));
        return false;
    }
    machines_[static_cast<std::size_t>(row)] = std::get<TableMachine>(std::move(read));
    startingMachine_ = false;
    ui_->lstMachines->item(row)->setText(qText(machines_[static_cast<std::size_t>(row)].name));
    return true;
}

void MachinesWindow::compare() {
    if (machines_.empty() || comparing_)
        return;
    comparing_ = true;
    ui_->cmdRun->setEnabled(false);
    ComparisonRun run{ui_->spnPlays->value(), ui_->spnHours->value(),
                      fixedSeed_.value_or(QRandomGenerator::global()->generate64()), everyCore(),
                      0.0};
    if (comparison_.joinable())
        comparison_.join();
    comparison_ = std::jthread([this, run, machines = machines_]() mutable {
        const auto start = std::chrono::steady_clock::now();
        std::vector<MachineAnalysis> analyses;
        for (const TableMachine& machine : machines) {
            const TableExactModel exact = tableExactModel(machine);
            TableRunResult played =
                runTablePlays({machine, run.plays, run.hours, run.seed, run.threads});
            analyses.push_back({machine, exact, tableFigures(std::move(played), exact)});
        }
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QString text = qText(machineComparisonText(analyses, run, ReportLanguage::japanese));
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                ui_->txtResults->setPlainText(text);
                comparing_ = false;
                ui_->cmdRun->setEnabled(true);
                emit comparisonFinished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace quilbo
