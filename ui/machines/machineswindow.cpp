#include "ui/machines/machineswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>

#include "analysis/comparisonwording.h"
#include "analysis/machinecomparison.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/tablerun.h"
#include "analysis/tablespread.h"
#include "chart/chartnumber.h"
#include "platform/display/fonts.h"
#include "platform/store/filesaving.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/chart/spinvaluechart.h"
#include "ui/machines/comparisontablemodel.h"
#include "ui/machines/presetmachines.h"
#include "ui/machines/spreadcomparisonchart.h"
#include "ui/widgets/figuretableview.h"
#include "ui/widgets/framedplacement.h"
#include "ui/widgets/savewarning.h"
#include "ui/widgets/toolwindow.h"
#include "ui/widgets/warningbox.h"
#include "ui_machineswindow.h"

namespace quilbo {

namespace {

enum Column { shareColumn, ballsColumn, nextColumn, spinsColumn };

// In the order of MachineMode; the files and the English report keep the English names.
const char* const modeNames[] = {u8"通常", u8"確変", u8"ST", u8"時短"};
const QString machineFilter = QStringLiteral("機種ファイル (*.json)");
const QString windowName = QStringLiteral("機種比較");
constexpr const char* notSavedMessage = u8"機種ファイルを保存できませんでした。";

// The window's own part of the store.
constexpr std::string_view storeSection = "MachinesWindow";
constexpr std::string_view placeKey = "Geometry";
constexpr std::string_view lastFileKey = "LastFile";
// Long enough that a drag of the window is one write to the store, not one a pixel.
constexpr std::chrono::milliseconds placeKeptAfter(1000);

const char* const columnFields[] = {"share", "balls", "next", "spins"};

std::optional<double> cellNumber(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    bool number = false;
    const double value = item ? item->text().trimmed().toDouble(&number) : 0.0;
    return number ? std::optional(value) : std::nullopt;
}

// A field at fault stands out where it is, and says why when pointed at.
const QColor faultColour(255, 214, 214);

// The form's table and row and column of a field such as "normalTable[1].share"; column -1
// for the table as a whole, row -1 for a field outside the tables.
struct FieldPlace {
    QString table;
    int row = -1;
    int column = -1;
};

FieldPlace placeOf(const QString& field) {
    static const QRegularExpression cell(
        QStringLiteral(R"(^(\w+Table)(?:\[(\d+)\](?:\.(\w+))?)?$)"));
    const QRegularExpressionMatch match = cell.match(field);
    if (!match.hasMatch())
        return {};
    FieldPlace place{match.captured(1), -1, -1};
    if (match.hasCaptured(2))
        place.row = match.captured(2).toInt();
    for (int column = 0; column < 4; ++column)
        if (match.captured(3) == QLatin1String(columnFields[column]))
            place.column = column;
    return place;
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

MachinesWindow::MachinesWindow(const SettingsRecord& settings, SettingsStore& store, QWidget* owner,
                               TimeSource& time)
    : QWidget(owner, Qt::Window)
    , ui_(std::make_unique<Ui::MachinesWindow>())
    , settings_(settings)
    , store_(store)
    , comparisonTable_(new ComparisonTableModel(this))
    , placeTimer_(time.makeTimer(*this, {.name = "placeTimer", .singleShot = true},
                                 [this] { keepPlace(); })) {
    placeTimer_->setInterval(placeKeptAfter);
    ui_->setupUi(this);
    ui_->txtResults->setFont(fixedPitchFont());
    ui_->tblComparison->setModel(comparisonTable_);
    ui_->tblComparison->verticalHeader()->hide();
    ui_->tblComparison->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // In the machines' order until a head is clicked.
    ui_->tblComparison->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui_->tblComparison->setSortingEnabled(true);
    ui_->tblComparison->setCsvNames(QStringLiteral("比較表の保存"), QStringLiteral("hikaku.csv"),
                                    u8"比較表を保存できませんでした。");
    // The results' tab bar between the run button and the page, which the form cannot say.
    QWidget::setTabOrder(ui_->cmdRun, ui_->tabResults->tabBar());
    QWidget::setTabOrder(ui_->tabResults->tabBar(), ui_->tblComparison);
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
    // The name takes the form's width, which the widest row of figures sets.
    ui_->txtName->setMinimumWidth(ui_->txtName->fontMetrics().averageCharWidth() * 32);
    connect(ui_->cmdOpen, &QPushButton::clicked, this, &MachinesWindow::openWithDialog);
    connect(ui_->cmdSave, &QPushButton::clicked, this, &MachinesWindow::save);
    connect(ui_->cmdSaveAs, &QPushButton::clicked, this, &MachinesWindow::saveAs);
    auto* newMenu = new QMenu(ui_->cmdNew);
    const std::vector<TableMachine>& presets = presetMachines();
    for (std::size_t i = 0; i < presets.size(); ++i)
        newMenu->addAction(qText(presets[i].name), [this, i] { newMachine(static_cast<int>(i)); });
    newMenu->addSeparator();
    newMenu->addAction(QStringLiteral("オプションの機種(&P)"), this,
                       &MachinesWindow::addOptionsMachine);
    ui_->cmdNew->setMenu(newMenu);
    connect(ui_->cmdRemove, &QPushButton::clicked, this, &MachinesWindow::removeMachine);
    connect(ui_->txtName, &QLineEdit::textChanged, this, &MachinesWindow::formEdited);
    for (QDoubleSpinBox* field : findChildren<QDoubleSpinBox*>())
        if (field != ui_->spnHours)
            connect(field, &QDoubleSpinBox::valueChanged, this, &MachinesWindow::formEdited);
    for (QSpinBox* field : findChildren<QSpinBox*>())
        if (field != ui_->spnPlays)
            connect(field, &QSpinBox::valueChanged, this, &MachinesWindow::formEdited);
    for (QCheckBox* field : {ui_->chkYuTime, ui_->chkYuCountsJitan})
        connect(field, &QCheckBox::toggled, this, &MachinesWindow::formEdited);
    for (QTableWidget* table : {ui_->tblNormal, ui_->tblSupport})
        connect(table, &QTableWidget::itemChanged, this, &MachinesWindow::formEdited);
    connect(ui_->cmdRun, &QPushButton::clicked, this, &MachinesWindow::compare);
    connect(ui_->cmdAddNormalRow, &QPushButton::clicked, this,
            [this] { addRow(*ui_->tblNormal, {}); });
    connect(ui_->cmdAddSupportRow, &QPushButton::clicked, this,
            [this] { addRow(*ui_->tblSupport, {}); });
    for (auto [button, table] : {std::pair{ui_->cmdRemoveNormalRow, ui_->tblNormal},
                                 std::pair{ui_->cmdRemoveSupportRow, ui_->tblSupport}})
        connect(button, &QPushButton::clicked, this, [this, table = table] {
            table->removeRow(table->currentRow());
            formEdited();
        });
    connect(ui_->lstMachines, &QListWidget::currentRowChanged, this, &MachinesWindow::showMachine);
    // A last file gone or spoilt since is no news worth a message: the window starts afresh.
    const QString lastFile =
        qText(store_.readSetting(settingsApplication, storeSection, lastFileKey, ""));
    if (lastFile.isEmpty() || openFile(lastFile)) {
        newMachine();
        startingMachine_ = true;
    }
    QWidget& contents = scrollWhenCramped(*this);
    fitSmallestSize(*this, contents.minimumSizeHint());
    resize(contents.sizeHint().expandedTo(contents.minimumSizeHint()));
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
    MachineFileResult read = readMachineFile(std::string_view(text.constData(), text.size()));
    if (const auto* error = std::get_if<MachineFileError>(&read))
        return path + ": " + qText(error->message());
    dropStartingMachine();
    TableMachine machine = std::get<TableMachine>(std::move(read));
    std::string saved = machineFileText(machine);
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

bool MachinesWindow::saveMachine(const QString& path) {
    const int row = ui_->lstMachines->currentRow();
    if (row < 0 || fault_)
        return false;
    const std::string text = machineFileText(machines_[static_cast<std::size_t>(row)]);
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
    const std::vector<TableMachine>& presets = presetMachines();
    assert(preset >= 0 && preset < static_cast<int>(presets.size()));
    const TableMachine& machine = presets[static_cast<std::size_t>(preset)];
    addMachine(machine, {QString(), machineFileText(machine)});
}

void MachinesWindow::addOptionsMachine() {
    TableMachine machine = tableMachineFor(settings_);
    machine.name = "オプションの機種";
    std::string text = machineFileText(machine);
    addMachine(std::move(machine), {QString(), std::move(text)});
}

void MachinesWindow::addMachine(TableMachine machine, Document document) {
    startingMachine_ = false;
    ui_->lstMachines->addItem(qText(machine.name));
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
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui_->txtName,           ui_->spnNormalOdds,      ui_->spnSupportOdds,
             ui_->spnSpinsPer1000,   ui_->spnSupportBalls,    ui_->spnNormalPerHour,
             ui_->spnSupportPerHour, ui_->chkYuTime,          ui_->spnYuAfter,
             ui_->spnYuSpins,        ui_->chkYuCountsJitan,   ui_->spnBuyPrice,
             ui_->spnSellPrice,      ui_->spnOwnShare,        ui_->tblNormal,
             ui_->tblSupport,        ui_->cmdAddNormalRow,    ui_->cmdRemoveNormalRow,
             ui_->cmdAddSupportRow,  ui_->cmdRemoveSupportRow})
        widget->setEnabled(shown);
    ui_->cmdRemove->setEnabled(shown);
    fault_.reset();
    markFault(nullptr);
    if (shown) {
        const TableMachine& machine = machines_[static_cast<std::size_t>(row)];
        filling_ = true;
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
        filling_ = false;
    }
    showState();
}

void MachinesWindow::fillTable(QTableWidget& table, const std::vector<HitRow>& rows) {
    table.setRowCount(0);
    for (const HitRow& row : rows)
        addRow(table, row);
}

void MachinesWindow::addRow(QTableWidget& table, const HitRow& row) {
    const bool filling = filling_;
    filling_ = true;
    const int at = table.rowCount();
    table.insertRow(at);
    table.setItem(
        at, shareColumn,
        new QTableWidgetItem(QString::number(row.share, 'f', QLocale::FloatingPointShortest)));
    table.setItem(
        at, ballsColumn,
        new QTableWidgetItem(QString::number(row.balls, 'f', QLocale::FloatingPointShortest)));
    auto* next = new QComboBox(&table);
    for (const char* name : modeNames)
        next->addItem(QString::fromUtf8(name));
    next->setCurrentIndex(static_cast<int>(row.next));
    connect(next, &QComboBox::currentIndexChanged, this, &MachinesWindow::formEdited);
    table.setCellWidget(at, nextColumn, next);
    table.setItem(at, spinsColumn, new QTableWidgetItem(QString::number(row.spins)));
    filling_ = filling;
    formEdited();
}

std::vector<HitRow> MachinesWindow::rowsOf(const QTableWidget& table, std::string_view name,
                                           std::optional<MachineFileError>& fault) const {
    std::vector<HitRow> rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto number = [&](int column) {
            const std::optional<double> value = cellNumber(table, row, column);
            if (!value && !fault)
                fault = MachineFileError{std::string(name) + "[" + std::to_string(row) + "]." +
                                             columnFields[column],
                                         "is not a number"};
            return value.value_or(0);
        };
        HitRow hit;
        hit.share = number(shareColumn);
        hit.balls = number(ballsColumn);
        const auto* next = qobject_cast<const QComboBox*>(table.cellWidget(row, nextColumn));
        hit.next = static_cast<MachineMode>(next ? next->currentIndex() : 0);
        if (hasFixedLength(hit.next)) {
            // Checked before it becomes a whole number, which a huge value is not.
            const std::optional<double> spins = cellNumber(table, row, spinsColumn);
            if (spins && *spins >= 1 && *spins <= static_cast<double>(mostSpins) &&
                *spins == std::floor(*spins))
                hit.spins = static_cast<std::int64_t>(*spins);
            else if (!fault)
                fault = MachineFileError{
                    std::string(name) + "[" + std::to_string(row) + "].spins",
                    table.item(row, spinsColumn)->text().left(40).toStdString() +
                        " is not a whole number from 1 to " + std::to_string(mostSpins)};
        }
        rows.push_back(hit);
    }
    return rows;
}

std::variant<TableMachine, MachineFileError> MachinesWindow::formMachine() const {
    std::optional<MachineFileError> fault;
    TableMachine machine;
    machine.name = ui_->txtName->text().toStdString();
    machine.normalOdds = ui_->spnNormalOdds->value();
    machine.supportOdds = ui_->spnSupportOdds->value();
    machine.normalTable = rowsOf(*ui_->tblNormal, "normalTable", fault);
    machine.supportTable = rowsOf(*ui_->tblSupport, "supportTable", fault);
    if (fault)
        return *fault;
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
    std::variant<TableMachine, MachineFileError> form = formMachine();
    MachineFileResult read = std::holds_alternative<TableMachine>(form)
                                 ? readMachineFile(machineFileText(std::get<TableMachine>(form)))
                                 : MachineFileResult(std::get<MachineFileError>(form));
    if (const auto* error = std::get_if<MachineFileError>(&read))
        fault_ = *error;
    else
        fault_.reset();
    markFault(fault_ ? &*fault_ : nullptr);
    if (!fault_) {
        machines_[static_cast<std::size_t>(row)] = std::get<TableMachine>(std::move(read));
    }
    showState();
    return !fault_;
}

void MachinesWindow::formEdited() {
    if (!filling_)
        applyForm();
}

void MachinesWindow::markFault(const MachineFileError* fault) {
    const QString field = fault ? qText(fault->field) : QString();
    const QString message = fault ? qText(fault->message()) : QString();
    const std::pair<const char*, QWidget*> fields[] = {
        {"name", ui_->txtName},
        {"odds.normal", ui_->spnNormalOdds},
        {"odds", ui_->spnNormalOdds},
        {"odds.support", ui_->spnSupportOdds},
        {"spinsPer1000Yen", ui_->spnSpinsPer1000},
        {"supportBallsPerSpin", ui_->spnSupportBalls},
        {"spinsPerHour.normal", ui_->spnNormalPerHour},
        {"spinsPerHour.support", ui_->spnSupportPerHour},
        {"yuTime.after", ui_->spnYuAfter},
        {"yuTime.spins", ui_->spnYuSpins},
        {"shop.buyPrice", ui_->spnBuyPrice},
        {"shop.sellPrice", ui_->spnSellPrice},
        {"shop.ownBallShare", ui_->spnOwnShare}};
    for (const auto& [name, widget] : fields) {
        const bool atFault = fault && field == QLatin1String(name);
        widget->setProperty("fault", atFault);
        widget->setStyleSheet(
            atFault ? QStringLiteral("background-color: %1").arg(faultColour.name()) : QString());
        widget->setToolTip(atFault ? message : QString());
    }
    const FieldPlace place = placeOf(field);
    for (QTableWidget* table : {ui_->tblNormal, ui_->tblSupport}) {
        const bool atFault = fault && !place.table.isEmpty() &&
                             table->objectName().endsWith(
                                 place.table.mid(0, place.table.size() - 5), Qt::CaseInsensitive);
        const bool wholeTable = atFault && place.column < 0;
        table->setProperty("fault", wholeTable);
        table->setStyleSheet(wholeTable ? QStringLiteral("QTableWidget { border: 2px solid %1 }")
                                              .arg(faultColour.darker(200).name())
                                        : QString());
        table->setToolTip(wholeTable ? message : QString());
        const bool filling = filling_;
        filling_ = true;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const bool cellAtFault = atFault && row == place.row && column == place.column;
                if (QTableWidgetItem* item = table->item(row, column)) {
                    item->setBackground(cellAtFault ? QBrush(faultColour) : QBrush());
                    item->setToolTip(cellAtFault ? message : QString());
                } else if (QWidget* widget = table->cellWidget(row, column)) {
                    widget->setStyleSheet(
                        cellAtFault ? QStringLiteral("background-color: %1").arg(faultColour.name())
                                    : QString());
                    widget->setToolTip(cellAtFault ? message : QString());
                }
            }
        filling_ = filling;
    }
    ui_->lblFault->setText(message);
    ui_->lblFault->setVisible(fault != nullptr);
}

bool MachinesWindow::isModified(std::size_t machine) const {
    if (static_cast<int>(machine) == ui_->lstMachines->currentRow() && fault_)
        return true;
    return machineFileText(machines_[machine]) != documents_[machine].savedText;
}

// The caption names the selected machine's file, "[*]" marking it edited, and the list marks
// every edited machine; Save waits for every field to be right.
void MachinesWindow::showState() {
    // While the list and the machines change, one may run ahead of the other.
    const int listed = std::min(ui_->lstMachines->count(), static_cast<int>(machines_.size()));
    for (int machine = 0; machine < listed; ++machine)
        ui_->lstMachines->item(machine)->setText(
            qText(machines_[static_cast<std::size_t>(machine)].name) +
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
        QStringLiteral("「%1」の変更を保存しますか?").arg(qText(machines_[machine].name)),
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

void MachinesWindow::showComparison(const std::vector<MachineAnalysis>& analyses) {
    comparisonTable_->setMachines(analyses);
    const QHeaderView& heads = *ui_->tblComparison->horizontalHeader();
    comparisonTable_->sort(heads.sortIndicatorSection(), heads.sortIndicatorOrder());
}

namespace {

// Each machine's line in the colour it has in the chart of balances.
SpinValueFigure startSpinFigure(const std::vector<MachineAnalysis>& analyses) {
    SpinValueFigure figure;
    figure.title = qText(comparisonWording(ReportLanguage::japanese).startSpinHeading);
    for (const MachineAnalysis& analysis : analyses) {
        SpinValueSeries& series = figure.series.emplace_back();
        series.name = qText(analysis.machine.name);
        series.breakEven = analysis.exact.byStartSpin.breakEven;
        for (const StartSpinValue& row : analysis.exact.byStartSpin.rows)
            series.points.push_back({row.startSpins, row.yen});
    }
    return figure;
}

} // namespace

QStringList MachinesWindow::pictureNote(const std::vector<MachineAnalysis>& analyses,
                                        const std::optional<ComparisonRun>& run) {
    QStringList note;
    for (const MachineAnalysis& analysis : analyses) {
        const Shop& shop = analysis.machine.shop;
        note << QStringLiteral("%1：貸玉 %2 円、交換 %3 円、持ち玉 %4%")
                    .arg(qText(analysis.machine.name), qText(groupedNumber(shop.buyPrice)),
                         qText(groupedNumber(shop.sellPrice)),
                         qText(groupedNumber(shop.ownBallShare * 100)));
    }
    if (run)
        note << QStringLiteral("%1 遊戯 × %2 時間 (推移は初めの %3 遊戯)、シード %4")
                    .arg(qText(groupedNumber(run->plays)), qText(groupedNumber(run->hours)),
                         qText(groupedNumber(std::min(run->plays, tableSpreadPlays))),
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
    ComparisonRun run{ui_->spnPlays->value(), ui_->spnHours->value(),
                      fixedSeed_.value_or(QRandomGenerator::global()->generate64()), everyCore(),
                      0.0};
    if (comparison_.joinable())
        comparison_.join();
    comparison_ = std::jthread([this, run, machines = machines_]() mutable {
        const auto start = std::chrono::steady_clock::now();
        std::vector<MachineAnalysis> analyses;
        std::vector<MachineSpread> spreads;
        for (const TableMachine& machine : machines) {
            const TableExactModel exact = tableExactModel(machine);
            TableRunResult played =
                runTablePlays({machine, run.plays, run.hours, run.seed, run.threads});
            analyses.push_back(
                {machine, exact, tableFigures(std::move(played), exact, run.threads)});
            spreads.push_back(
                {qText(machine.name),
                 tableBalanceSpread({machine, run.plays, run.hours, run.seed, run.threads})});
        }
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QString text = qText(machineComparisonText(analyses, run, ReportLanguage::japanese));
        QMetaObject::invokeMethod(
            this,
            [this, text, run, analyses = std::move(analyses),
             spreads = std::move(spreads)]() mutable {
                ui_->txtResults->setPlainText(text);
                showComparison(analyses);
                ui_->picSpread->setPictureNote(pictureNote(analyses, run));
                ui_->picSpread->showSpreads(std::move(spreads));
                // The values are the exact model's: no run of plays to name.
                ui_->picStartSpin->setPictureNote(pictureNote(analyses, std::nullopt));
                ui_->picStartSpin->showFigure(startSpinFigure(analyses));
                comparing_ = false;
                showState();
                emit comparisonFinished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace quilbo
