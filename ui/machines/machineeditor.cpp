#include "ui/machines/machineeditor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <variant>

#include "analysis/model/machinefault.h"
#include "text/qttext.h"
#include "ui/machines/numberfield.h"
#include "ui/widgets/warningbox.h"
#include "ui_machineeditor.h"

namespace quilbo {

namespace {

enum StateColumn {
    nameColumn,
    englishColumn,
    oddsColumn,
    supportColumn,
    ballsPerSpinColumn,
    spinsPerHourColumn,
    endsAfterColumn,
    endColumn,
    endsInColumn
};
enum HitColumn { shareColumn, hitBallsColumn, hitNextColumn, secondsColumn };
enum EventColumn { chanceColumn, eventBallsColumn, eventNextColumn };

// In the order of StateEnd.
const char* const endNames[] = {u8"なし", u8"回転", u8"回当たり"};
// In the order of PlayEnd.
const char* const playEndNames[] = {u8"時間", u8"即ヤメ", u8"損失上限"};
enum ExchangeUnit { ballsPer100Yen, yenPerBall };

// A field at fault stands out where it is, and says why when pointed at.
const QColor faultColour(255, 214, 214);

// Room for a table's header and this many rows.
void showRows(QTableWidget& table, int rows) {
    table.setMinimumHeight(table.horizontalHeader()->sizeHint().height() +
                           rows * table.verticalHeader()->defaultSectionSize() +
                           2 * table.frameWidth() +
                           table.horizontalScrollBar()->sizeHint().height());
}

std::string indexed(const std::string& path, int index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string statePath(int state) {
    return indexed("states", state);
}

// In the words of the file's reader, which says a field left out "is missing".
MachineFileError notANumber(const std::string& field, const QString& text, bool whole = false) {
    if (text.trimmed().isEmpty())
        return {field, "is missing"};
    return {field, textShown(text.toStdString()) +
                       (whole ? " is not a whole number" : " is not a number")};
}

QTableWidgetItem* numberItem(double value, NumberForm form) {
    auto* item = new QTableWidgetItem;
    fillNumber(*item, value, form);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* textItem(const std::string& text) {
    return new QTableWidgetItem(qText(text));
}

// A cell that holds nothing the machine has, such as the balls a spin of a state without the
// support: neither edited nor read.
QTableWidgetItem* emptyItem() {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

int comboIndex(const QTableWidget& table, int row, int column) {
    const auto* choice = qobject_cast<const QComboBox*>(table.cellWidget(row, column));
    return choice ? choice->currentIndex() : 0;
}

// The shortest text of the balls per 100 yen that gives the very sell price, if one does, as
// the file's writer gives it.
std::optional<double> exactBallsPer100Yen(double sellPrice) {
    const QString text = numberText(100.0 / sellPrice, NumberForm::plain);
    const std::optional<double> balls = numberValue(text, NumberForm::plain);
    if (balls && 100.0 / *balls == sellPrice)
        return balls;
    return std::nullopt;
}

// The place of a field in the form, by the paths of the model's checks and of the file's
// reader: "states[2].hits[1].share", "states[2].end.afterSpins", "shop.buyPrice".
struct FieldPlace {
    enum Where { none, widget, states, hits, events } where = none;
    QWidget* field = nullptr; // for `widget`
    int state = -1;
    int row = -1;    // -1 for the table as a whole
    int column = -1; // -1 for the row as a whole
};

} // namespace

MachineEditor::MachineEditor(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::MachineEditor>()) {
    ui_->setupUi(this);
    // The figures' columns as wide as their figures, the room left to the lists of states.
    for (const auto& [table, rows, next] : {std::tuple{ui_->tblStates, 5, int{endsInColumn}},
                                            std::tuple{ui_->tblHits, 4, int{hitNextColumn}},
                                            std::tuple{ui_->tblEvents, 4, int{eventNextColumn}}}) {
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(next, QHeaderView::Stretch);
        showRows(*table, rows);
    }
    ui_->tblStates->horizontalHeaderItem(endsAfterColumn)
        ->setToolTip(QStringLiteral("終わるまでの回転数か当たり回数"));
    ui_->tblStates->horizontalHeaderItem(endsInColumn)
        ->setToolTip(QStringLiteral("終わった後に移る状態"));
    for (QLineEdit* field :
         {ui_->txtNormalPerHour, ui_->txtSupportPerHour, ui_->txtYuAfter, ui_->txtBuyPrice,
          ui_->txtExchange, ui_->txtSpinsPer1000, ui_->txtOwnShare, ui_->txtLossLimit}) {
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12);
        field->setAlignment(Qt::AlignRight);
    }
    ui_->txtName->setMinimumWidth(ui_->txtName->fontMetrics().averageCharWidth() * 40);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        connect(field, &QLineEdit::textChanged, this, &MachineEditor::formEdited);
    for (QTableWidget* table : {ui_->tblStates, ui_->tblHits, ui_->tblEvents})
        connect(table, &QTableWidget::itemChanged, this, &MachineEditor::formEdited);
    for (QComboBox* choice : {ui_->cmbYuState, ui_->cmbPlayEnd})
        connect(choice, &QComboBox::currentIndexChanged, this, &MachineEditor::formEdited);
    connect(ui_->cmbExchangeUnit, &QComboBox::currentIndexChanged, this,
            &MachineEditor::exchangeUnitChanged);
    for (QCheckBox* field : {ui_->chkYuTime, ui_->chkYuCountsSupport})
        connect(field, &QCheckBox::toggled, this, &MachineEditor::formEdited);
    connect(ui_->tblStates, &QTableWidget::currentCellChanged, this,
            [this](int row) { chooseState(row); });
    connect(ui_->cmdAddState, &QPushButton::clicked, this, &MachineEditor::addState);
    connect(ui_->cmdRemoveState, &QPushButton::clicked, this, &MachineEditor::removeState);
    connect(ui_->cmdAddHit, &QPushButton::clicked, this, &MachineEditor::addHit);
    connect(ui_->cmdRemoveHit, &QPushButton::clicked, this, [this] { removeRow(*ui_->tblHits); });
    connect(ui_->cmdAddEvent, &QPushButton::clicked, this, &MachineEditor::addEvent);
    connect(ui_->cmdRemoveEvent, &QPushButton::clicked, this,
            [this] { removeRow(*ui_->tblEvents); });
    ui_->lblFault->hide();
}

MachineEditor::~MachineEditor() = default;

void MachineEditor::showDocument(const MachineDocument& document) {
    draft_ = document;
    good_ = document;
    fault_.reset();
    shownState_ = 0;
    fillForm();
    markFault();
}

void MachineEditor::fillForm() {
    const bool filling = filling_;
    filling_ = true;
    const StateMachine& machine = draft_.machine;
    const ShopTerms& shop = draft_.shop;
    ui_->txtName->setText(qText(machine.name));
    ui_->txtName->setCursorPosition(0);
    ui_->txtEnglishName->setText(qText(machine.englishName));
    ui_->txtEnglishName->setCursorPosition(0);
    ui_->txtNormalPerHour->setText(QString::number(machine.normalSpinsPerHour));
    ui_->txtSupportPerHour->setText(QString::number(machine.supportSpinsPerHour));
    fillStates();
    ui_->chkYuTime->setChecked(machine.yuTime.has_value());
    const YuTimeRule yuTime = machine.yuTime.value_or(YuTimeRule{});
    ui_->txtYuAfter->setText(machine.yuTime ? QString::number(yuTime.after) : QString());
    ui_->cmbYuState->setCurrentIndex(yuTime.state);
    ui_->chkYuCountsSupport->setChecked(yuTime.countsSupportSpins);
    fillNumber(*ui_->txtBuyPrice, shop.buyPrice, NumberForm::plain);
    fillExchange();
    fillNumber(*ui_->txtSpinsPer1000, shop.spinsPer1000Yen, NumberForm::plain);
    fillNumber(*ui_->txtOwnShare, shop.ownBallShare, NumberForm::percent);
    ui_->cmbPlayEnd->setCurrentIndex(static_cast<int>(shop.playEnd));
    if (shop.playEnd == PlayEnd::atLossLimit)
        fillNumber(*ui_->txtLossLimit, shop.lossLimitYen, NumberForm::plain);
    else
        ui_->txtLossLimit->clear();
    showEnds();
    filling_ = filling;
}

void MachineEditor::fillExchange() {
    const std::optional<double> balls = exactBallsPer100Yen(draft_.shop.sellPrice);
    const bool inBalls = balls && numberText(*balls, NumberForm::plain).size() <
                                      numberText(draft_.shop.sellPrice, NumberForm::plain).size();
    exchangeUnit_ = inBalls ? ballsPer100Yen : yenPerBall;
    {
        const QSignalBlocker quiet(ui_->cmbExchangeUnit);
        ui_->cmbExchangeUnit->setCurrentIndex(exchangeUnit_);
    }
    fillNumber(*ui_->txtExchange, inBalls ? *balls : draft_.shop.sellPrice, NumberForm::plain);
}

void MachineEditor::fillStates() {
    const bool filling = filling_;
    filling_ = true;
    const std::vector<MachineState>& states = draft_.machine.states;
    ui_->cmbYuState->clear();
    for (const MachineState& state : states)
        ui_->cmbYuState->addItem(qText(state.name));
    QTableWidget& table = *ui_->tblStates;
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(states.size()));
    for (int row = 0; row < table.rowCount(); ++row)
        fillStateRow(row, states[static_cast<std::size_t>(row)]);
    {
        const QSignalBlocker quiet(table);
        table.setCurrentCell(shownState_, nameColumn);
    }
    fillChosenState();
    filling_ = filling;
}

void MachineEditor::fillStateRow(int row, const MachineState& state) {
    QTableWidget& table = *ui_->tblStates;
    table.setItem(row, nameColumn, textItem(state.name));
    table.setItem(row, englishColumn, textItem(state.englishName));
    table.setItem(row, oddsColumn, numberItem(state.odds, NumberForm::odds));
    auto* support = new QTableWidgetItem;
    support->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    support->setCheckState(state.support ? Qt::Checked : Qt::Unchecked);
    table.setItem(row, supportColumn, support);
    table.setItem(row, ballsPerSpinColumn,
                  state.support ? numberItem(state.ballsPerSpin, NumberForm::plain) : emptyItem());
    auto* perHour = new QTableWidgetItem(
        state.spinsPerHour != 0 ? QString::number(state.spinsPerHour) : QString());
    perHour->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    perHour->setToolTip(QStringLiteral("空欄なら機種の1時間の回転数"));
    table.setItem(row, spinsPerHourColumn, perHour);
    auto* endsAfter = new QTableWidgetItem(
        state.end != StateEnd::never ? QString::number(state.endsAfter) : QString());
    endsAfter->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table.setItem(row, endsAfterColumn, endsAfter);
    auto* end = new QComboBox(&table);
    for (const char* name : endNames)
        end->addItem(QString::fromUtf8(name));
    end->setCurrentIndex(static_cast<int>(state.end));
    connect(end, &QComboBox::currentIndexChanged, this, [this] {
        showEnds();
        formEdited();
    });
    table.setCellWidget(row, endColumn, end);
    putStateChoice(table, row, endsInColumn, state.endsIn);
}

// A list of the states by their names in the cell, the state chosen.
void MachineEditor::putStateChoice(QTableWidget& table, int row, int column, int state) {
    auto* choice = new QComboBox;
    for (const MachineState& each : draft_.machine.states)
        choice->addItem(qText(each.name));
    choice->setCurrentIndex(state);
    connect(choice, &QComboBox::currentIndexChanged, this, &MachineEditor::formEdited);
    table.setCellWidget(row, column, choice);
}

void MachineEditor::fillChosenState() {
    const bool filling = filling_;
    filling_ = true;
    const MachineState& state = draft_.machine.states[static_cast<std::size_t>(shownState_)];
    const QString name = qText(state.name);
    ui_->lblHits->setText(QStringLiteral("「%1」の当たり(&Q)").arg(name));
    ui_->lblEvents->setText(QStringLiteral("「%1」の毎回転の抽選(&V)").arg(name));
    QTableWidget& hits = *ui_->tblHits;
    hits.setRowCount(0);
    hits.setRowCount(static_cast<int>(state.hits.size()));
    for (int row = 0; row < hits.rowCount(); ++row) {
        const StateHit& hit = state.hits[static_cast<std::size_t>(row)];
        hits.setItem(row, shareColumn, numberItem(hit.share, NumberForm::percent));
        hits.setItem(row, hitBallsColumn, numberItem(hit.balls, NumberForm::plain));
        putStateChoice(hits, row, hitNextColumn, hit.next);
        hits.setItem(row, secondsColumn, numberItem(hit.seconds, NumberForm::plain));
    }
    QTableWidget& events = *ui_->tblEvents;
    events.setRowCount(0);
    events.setRowCount(static_cast<int>(state.events.size()));
    for (int row = 0; row < events.rowCount(); ++row) {
        const SpinEvent& event = state.events[static_cast<std::size_t>(row)];
        events.setItem(row, chanceColumn, numberItem(event.chance, NumberForm::chance));
        events.setItem(row, eventBallsColumn, numberItem(event.balls, NumberForm::plain));
        putStateChoice(events, row, eventNextColumn, event.next);
    }
    orderTabs();
    filling_ = filling;
}

// The names of the states as the form has them now, in every list that offers a state.
void MachineEditor::refreshStateChoices() {
    std::vector<QComboBox*> choices{ui_->cmbYuState};
    for (const auto& [table, column] :
         {std::pair{ui_->tblStates, static_cast<int>(endsInColumn)},
          std::pair{ui_->tblHits, static_cast<int>(hitNextColumn)},
          std::pair{ui_->tblEvents, static_cast<int>(eventNextColumn)}})
        for (int row = 0; row < table->rowCount(); ++row)
            if (auto* choice = qobject_cast<QComboBox*>(table->cellWidget(row, column)))
                choices.push_back(choice);
    const bool filling = filling_;
    filling_ = true;
    for (QComboBox* choice : choices)
        for (int state = 0; state < choice->count(); ++state)
            choice->setItemText(state, ui_->tblStates->item(state, nameColumn)
                                           ? ui_->tblStates->item(state, nameColumn)->text()
                                           : QString());
    filling_ = filling;
}

// A state's count and the state it ends in are for a state that ends; the balls of its
// spins for a state with the support; the 遊タイム's fields for a machine with one; the loss
// limit for a play that ends at one.
void MachineEditor::showEnds() {
    const bool filling = filling_;
    filling_ = true;
    QTableWidget& table = *ui_->tblStates;
    for (int row = 0; row < table.rowCount(); ++row) {
        const bool ends = comboIndex(table, row, endColumn) != 0;
        if (QTableWidgetItem* count = table.item(row, endsAfterColumn)) {
            count->setFlags(ends ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                 : Qt::ItemIsEnabled);
            if (ends && count->text().isEmpty())
                count->setText(QStringLiteral("100"));
            if (!ends)
                count->setText(QString());
        }
        if (QWidget* endsIn = table.cellWidget(row, endsInColumn))
            endsIn->setEnabled(ends);
        const QTableWidgetItem* support = table.item(row, supportColumn);
        QTableWidgetItem* balls = table.item(row, ballsPerSpinColumn);
        if (support && balls) {
            const bool on = support->checkState() == Qt::Checked;
            if (on && !(balls->flags() & Qt::ItemIsEditable)) {
                balls->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                balls->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                balls->setText(QStringLiteral("0"));
            } else if (!on && (balls->flags() & Qt::ItemIsEditable)) {
                balls->setFlags(Qt::ItemIsEnabled);
                balls->setText(QString());
            }
        }
    }
    const bool yuTime = ui_->chkYuTime->isChecked();
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui_->txtYuAfter, ui_->cmbYuState, ui_->chkYuCountsSupport})
        field->setEnabled(yuTime);
    ui_->txtLossLimit->setEnabled(ui_->cmbPlayEnd->currentIndex() ==
                                  static_cast<int>(PlayEnd::atLossLimit));
    filling_ = filling;
}

std::optional<MachineFileError> MachineEditor::readForm() {
    std::optional<MachineFileError> fault;
    const auto note = [&fault](MachineFileError error) {
        if (!fault)
            fault = std::move(error);
    };
    const auto whole = [&](const QString& text, const std::string& field) -> std::int64_t {
        const std::optional<std::int64_t> value = wholeValue(text);
        if (!value)
            note(notANumber(field, text, true));
        return value.value_or(0);
    };
    const auto cellNumber = [&](const QTableWidget& table, int row, int column, NumberForm form,
                                const std::string& field) {
        const QTableWidgetItem* item = table.item(row, column);
        const std::optional<double> value = item ? valueOf(*item, form) : std::nullopt;
        if (!value)
            note(notANumber(field, item ? item->text() : QString()));
        return value.value_or(0);
    };
    StateMachine& machine = draft_.machine;
    machine.name = ui_->txtName->text().toStdString();
    machine.englishName = ui_->txtEnglishName->text().toStdString();
    machine.normalSpinsPerHour = whole(ui_->txtNormalPerHour->text(), "normalSpinsPerHour");
    machine.supportSpinsPerHour = whole(ui_->txtSupportPerHour->text(), "supportSpinsPerHour");
    const QTableWidget& states = *ui_->tblStates;
    for (int row = 0; row < states.rowCount(); ++row) {
        MachineState& state = machine.states[static_cast<std::size_t>(row)];
        const std::string path = statePath(row);
        state.name = states.item(row, nameColumn)->text().toStdString();
        state.englishName = states.item(row, englishColumn)->text().toStdString();
        state.odds = cellNumber(states, row, oddsColumn, NumberForm::odds, path + ".odds");
        state.support = states.item(row, supportColumn)->checkState() == Qt::Checked;
        state.ballsPerSpin = state.support ? cellNumber(states, row, ballsPerSpinColumn,
                                                        NumberForm::plain, path + ".ballsPerSpin")
                                           : 0;
        const QString perHour = states.item(row, spinsPerHourColumn)->text().trimmed();
        state.spinsPerHour = perHour.isEmpty() ? 0 : whole(perHour, path + ".spinsPerHour");
        state.end = static_cast<StateEnd>(comboIndex(states, row, endColumn));
        state.endsAfter =
            state.end == StateEnd::never
                ? 0
                : whole(states.item(row, endsAfterColumn)->text(), path + ".endsAfter");
        state.endsIn = state.end == StateEnd::never ? 0 : comboIndex(states, row, endsInColumn);
    }
    MachineState& shown = machine.states[static_cast<std::size_t>(shownState_)];
    const std::string shownPath = statePath(shownState_);
    const QTableWidget& hits = *ui_->tblHits;
    shown.hits.resize(static_cast<std::size_t>(hits.rowCount()));
    for (int row = 0; row < hits.rowCount(); ++row) {
        StateHit& hit = shown.hits[static_cast<std::size_t>(row)];
        const std::string path = indexed(shownPath + ".hits", row);
        hit.share = cellNumber(hits, row, shareColumn, NumberForm::percent, path + ".share");
        hit.balls = cellNumber(hits, row, hitBallsColumn, NumberForm::plain, path + ".balls");
        hit.next = comboIndex(hits, row, hitNextColumn);
        hit.seconds = cellNumber(hits, row, secondsColumn, NumberForm::plain, path + ".seconds");
    }
    const QTableWidget& events = *ui_->tblEvents;
    shown.events.resize(static_cast<std::size_t>(events.rowCount()));
    for (int row = 0; row < events.rowCount(); ++row) {
        SpinEvent& event = shown.events[static_cast<std::size_t>(row)];
        const std::string path = indexed(shownPath + ".events", row);
        event.chance = cellNumber(events, row, chanceColumn, NumberForm::chance, path + ".chance");
        event.balls = cellNumber(events, row, eventBallsColumn, NumberForm::plain, path + ".balls");
        event.next = comboIndex(events, row, eventNextColumn);
    }
    if (ui_->chkYuTime->isChecked())
        machine.yuTime =
            YuTimeRule{whole(ui_->txtYuAfter->text(), "yuTime.after"),
                       ui_->cmbYuState->currentIndex(), ui_->chkYuCountsSupport->isChecked()};
    else
        machine.yuTime.reset();
    ShopTerms& shop = draft_.shop;
    const auto fieldNumber = [&](const QLineEdit& field, NumberForm form, const char* path) {
        const std::optional<double> value = valueOf(field, form);
        if (!value)
            note(notANumber(path, field.text()));
        return value.value_or(0);
    };
    shop.buyPrice = fieldNumber(*ui_->txtBuyPrice, NumberForm::plain, "shop.buyPrice");
    if (exchangeUnit_ == ballsPer100Yen) {
        const double balls =
            fieldNumber(*ui_->txtExchange, NumberForm::plain, "shop.ballsPer100Yen");
        shop.sellPrice = balls > 0 ? 100.0 / balls : 0;
    } else {
        shop.sellPrice = fieldNumber(*ui_->txtExchange, NumberForm::plain, "shop.sellPrice");
    }
    shop.spinsPer1000Yen =
        fieldNumber(*ui_->txtSpinsPer1000, NumberForm::plain, "shop.spinsPer1000Yen");
    shop.ownBallShare = fieldNumber(*ui_->txtOwnShare, NumberForm::percent, "shop.ownBallShare");
    shop.playEnd = static_cast<PlayEnd>(ui_->cmbPlayEnd->currentIndex());
    shop.lossLimitYen =
        shop.playEnd == PlayEnd::atLossLimit
            ? fieldNumber(*ui_->txtLossLimit, NumberForm::plain, "shop.lossLimitYen")
            : 0;
    return fault;
}

// The model's own checks first, then the file's reader for what only a file can get wrong,
// such as two states of one name.
std::optional<MachineFileError> MachineEditor::check() const {
    if (std::optional<MachineFault> fault = findMachineFault(draft_.machine, draft_.shop))
        return MachineFileError{std::move(fault->field), std::move(fault->problem)};
    StateMachineFileResult read = readStateMachineFile(stateMachineFileText(draft_));
    if (auto* error = std::get_if<MachineFileError>(&read))
        return std::move(*error);
    return std::nullopt;
}

bool MachineEditor::apply() {
    fault_ = readForm();
    if (!fault_)
        fault_ = check();
    if (!fault_)
        good_ = std::get<MachineDocument>(readStateMachineFile(stateMachineFileText(draft_)));
    refreshStateChoices();
    markFault();
    return !fault_;
}

void MachineEditor::formEdited() {
    if (filling_)
        return;
    showEnds();
    apply();
    emit edited();
}

namespace {

FieldPlace placeOf(const std::string& path, const Ui::MachineEditor& ui, int shownState) {
    const std::pair<const char*, QWidget*> fields[] = {
        {"name", ui.txtName},
        {"englishName", ui.txtEnglishName},
        {"normalSpinsPerHour", ui.txtNormalPerHour},
        {"spinsPerHour.normal", ui.txtNormalPerHour},
        {"supportSpinsPerHour", ui.txtSupportPerHour},
        {"spinsPerHour.support", ui.txtSupportPerHour},
        {"yuTime", ui.chkYuTime},
        {"yuTime.after", ui.txtYuAfter},
        {"yuTime.state", ui.cmbYuState},
        {"yuTime.countsSupportSpins", ui.chkYuCountsSupport},
        {"shop.buyPrice", ui.txtBuyPrice},
        {"shop.wholeBallsPer1000Yen", ui.txtBuyPrice},
        {"shop.sellPrice", ui.txtExchange},
        {"shop.ballsPer100Yen", ui.txtExchange},
        {"shop.spinsPer1000Yen", ui.txtSpinsPer1000},
        {"shop.ownBallShare", ui.txtOwnShare},
        {"shop.playEnd", ui.cmbPlayEnd},
        {"shop.lossLimitYen", ui.txtLossLimit}};
    for (const auto& [name, widget] : fields)
        if (path == name)
            return {FieldPlace::widget, widget};
    if (path == "states")
        return {FieldPlace::states};
    static const QRegularExpression statePattern(QStringLiteral(
        R"(^states\[(\d+)\](?:\.(hits|events)(?:\[(\d+)\](?:\.(\w+))?)?|\.([\w.]+))?$)"));
    const QRegularExpressionMatch match = statePattern.match(QString::fromStdString(path));
    if (!match.hasMatch())
        return {};
    const int state = match.captured(1).toInt();
    const QString list = match.captured(2);
    if (!list.isEmpty() && state == shownState) {
        const bool hits = list == QLatin1String("hits");
        const QString field = match.captured(4);
        const std::pair<const char*, int> columns[] = {
            {"share", shareColumn},
            {"balls", hits ? int{hitBallsColumn} : int{eventBallsColumn}},
            {"next", hits ? int{hitNextColumn} : int{eventNextColumn}},
            {"seconds", secondsColumn},
            {"chance", chanceColumn}};
        int column = -1;
        for (const auto& [name, at] : columns)
            if (field == QLatin1String(name))
                column = at;
        return {hits ? FieldPlace::hits : FieldPlace::events, nullptr, state,
                match.hasCaptured(3) ? match.captured(3).toInt() : -1, column};
    }
    const QString field = match.captured(5);
    const std::pair<const char*, int> columns[] = {{"name", nameColumn},
                                                   {"englishName", englishColumn},
                                                   {"odds", oddsColumn},
                                                   {"support", supportColumn},
                                                   {"ballsPerSpin", ballsPerSpinColumn},
                                                   {"spinsPerHour", spinsPerHourColumn},
                                                   {"endsAfter", endsAfterColumn},
                                                   {"end", endColumn},
                                                   {"end.afterSpins", endsAfterColumn},
                                                   {"end.afterHits", endsAfterColumn},
                                                   {"endsIn", endsInColumn},
                                                   {"end.endsIn", endsInColumn}};
    // A fault in another state's hits or events, or in a state as a whole, is marked at its
    // name.
    int column = nameColumn;
    for (const auto& [name, at] : columns)
        if (field == QLatin1String(name))
            column = at;
    return {FieldPlace::states, nullptr, state, state, column};
}

void markWidget(QWidget& widget, bool atFault, const QString& message) {
    widget.setProperty("fault", atFault);
    widget.setStyleSheet(atFault ? QStringLiteral("background-color: %1").arg(faultColour.name())
                                 : QString());
    widget.setToolTip(atFault ? message : QString());
}

} // namespace

void MachineEditor::markFault() {
    const QString message = fault_ ? qText(fault_->message()) : QString();
    const FieldPlace place = fault_ ? placeOf(fault_->field, *ui_, shownState_) : FieldPlace{};
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui_->txtName, ui_->txtEnglishName, ui_->txtNormalPerHour, ui_->txtSupportPerHour,
             ui_->chkYuTime, ui_->txtYuAfter, ui_->cmbYuState, ui_->chkYuCountsSupport,
             ui_->txtBuyPrice, ui_->txtExchange, ui_->txtSpinsPer1000, ui_->txtOwnShare,
             ui_->cmbPlayEnd, ui_->txtLossLimit})
        markWidget(*field, place.where == FieldPlace::widget && place.field == field, message);
    const bool filling = filling_;
    filling_ = true;
    for (const auto& [table, where] :
         {std::pair{ui_->tblStates, FieldPlace::states}, std::pair{ui_->tblHits, FieldPlace::hits},
          std::pair{ui_->tblEvents, FieldPlace::events}}) {
        const bool atFault = place.where == where;
        const bool wholeTable = atFault && place.row < 0;
        table->setProperty("fault", wholeTable);
        table->setStyleSheet(wholeTable ? QStringLiteral("QTableWidget { border: 2px solid %1 }")
                                              .arg(faultColour.darker(200).name())
                                        : QString());
        table->setToolTip(wholeTable ? message : QString());
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const bool cellAtFault = atFault && row == place.row && column == place.column;
                if (QWidget* widget = table->cellWidget(row, column))
                    markWidget(*widget, cellAtFault, message);
                else if (QTableWidgetItem* item = table->item(row, column)) {
                    item->setBackground(cellAtFault ? QBrush(faultColour) : QBrush());
                    item->setToolTip(cellAtFault ? message : QString());
                }
            }
    }
    filling_ = filling;
    ui_->lblFault->setText(message);
    ui_->lblFault->setVisible(fault_.has_value());
}

QList<QWidget*> MachineEditor::tabOrder() const {
    QList<QWidget*> order{ui_->txtName, ui_->txtEnglishName, ui_->txtNormalPerHour,
                          ui_->txtSupportPerHour};
    const auto withCells = [&order](QTableWidget* table) {
        order << table;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QWidget* cell = table->cellWidget(row, column))
                    order << cell;
    };
    withCells(ui_->tblStates);
    order << ui_->cmdAddState << ui_->cmdRemoveState;
    withCells(ui_->tblHits);
    order << ui_->cmdAddHit << ui_->cmdRemoveHit;
    withCells(ui_->tblEvents);
    order << ui_->cmdAddEvent << ui_->cmdRemoveEvent << ui_->chkYuTime << ui_->txtYuAfter
          << ui_->cmbYuState << ui_->chkYuCountsSupport << ui_->txtBuyPrice << ui_->txtExchange
          << ui_->cmbExchangeUnit << ui_->txtSpinsPer1000 << ui_->txtOwnShare << ui_->cmbPlayEnd
          << ui_->txtLossLimit;
    return order;
}

// The lists in the tables' cells come after their table, row by row, not where they were
// made.
void MachineEditor::orderTabs() {
    const QList<QWidget*> order = tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// What is wrong with the first cell of the chosen state's hits and events that holds no
// number, if one does.
std::optional<QString> MachineEditor::firstTextOfChosenState() const {
    const std::string path = statePath(shownState_);
    const std::pair<int, NumberForm> hitColumns[] = {{shareColumn, NumberForm::percent},
                                                     {hitBallsColumn, NumberForm::plain},
                                                     {secondsColumn, NumberForm::plain}};
    const std::pair<int, NumberForm> eventColumns[] = {{chanceColumn, NumberForm::chance},
                                                       {eventBallsColumn, NumberForm::plain}};
    const char* const hitFields[] = {"share", "balls", "", "seconds"};
    const char* const eventFields[] = {"chance", "balls"};
    const auto firstIn = [&](const QTableWidget& table,
                             std::span<const std::pair<int, NumberForm>> columns, const char* list,
                             const char* const* fields) -> std::optional<QString> {
        for (int row = 0; row < table.rowCount(); ++row)
            for (const auto& [column, form] : columns)
                if (const QTableWidgetItem* item = table.item(row, column);
                    item && !valueOf(*item, form))
                    return qText(notANumber(indexed(path + "." + list, row) + "." + fields[column],
                                            item->text())
                                     .message());
        return std::nullopt;
    };
    if (std::optional<QString> text = firstIn(*ui_->tblHits, hitColumns, "hits", hitFields))
        return text;
    return firstIn(*ui_->tblEvents, eventColumns, "events", eventFields);
}

void MachineEditor::chooseState(int state) {
    if (state < 0 || state == shownState_ ||
        state >= static_cast<int>(draft_.machine.states.size()))
        return;
    apply();
    // A text of the shown state's hits or events that is no number would be lost.
    if (const std::optional<QString> text = firstTextOfChosenState()) {
        {
            const QSignalBlocker quiet(ui_->tblStates);
            ui_->tblStates->setCurrentCell(shownState_, ui_->tblStates->currentColumn());
        }
        showWarning(this, *text);
        return;
    }
    shownState_ = state;
    fillChosenState();
    markFault();
}

// A copy of the chosen state under a name of its own: the start of a state like it.
void MachineEditor::addState() {
    apply();
    std::vector<MachineState>& states = draft_.machine.states;
    MachineState added = states[static_cast<std::size_t>(shownState_)];
    const auto taken = [&](const std::string& name) {
        return std::any_of(states.begin(), states.end(),
                           [&](const MachineState& state) { return state.name == name; });
    };
    for (int number = 2;; ++number) {
        const std::string suffix = " " + std::to_string(number);
        if (!taken(added.name + suffix)) {
            added.name += suffix;
            added.englishName += suffix;
            break;
        }
    }
    states.push_back(std::move(added));
    shownState_ = static_cast<int>(states.size()) - 1;
    fillStates();
    apply();
    emit edited();
}

void MachineEditor::removeState() {
    apply();
    std::vector<MachineState>& states = draft_.machine.states;
    const int removed = shownState_;
    const QString name = qText(states[static_cast<std::size_t>(removed)].name);
    if (removed == 0) {
        showWarning(this, QStringLiteral("通常の状態は削除できません。"));
        return;
    }
    const auto leadsThere = [&](int next) { return next == removed; };
    bool used = draft_.machine.yuTime && draft_.machine.yuTime->state == removed;
    for (std::size_t s = 0; s < states.size(); ++s) {
        if (static_cast<int>(s) == removed)
            continue;
        const MachineState& state = states[s];
        used = used || (state.end != StateEnd::never && leadsThere(state.endsIn)) ||
               std::any_of(state.hits.begin(), state.hits.end(),
                           [&](const StateHit& hit) { return leadsThere(hit.next); }) ||
               std::any_of(state.events.begin(), state.events.end(),
                           [&](const SpinEvent& event) { return leadsThere(event.next); });
    }
    if (used) {
        showWarning(this,
                    QStringLiteral("「%1」へ移る当たり、抽選、終わり方があるので削除できません。")
                        .arg(name));
        return;
    }
    states.erase(states.begin() + removed);
    // Nothing leads to the state removed: the states after it move up one.
    const auto renumber = [removed](int& index) {
        if (index > removed)
            --index;
    };
    for (MachineState& state : states) {
        renumber(state.endsIn);
        for (StateHit& hit : state.hits)
            renumber(hit.next);
        for (SpinEvent& event : state.events)
            renumber(event.next);
    }
    if (draft_.machine.yuTime)
        renumber(draft_.machine.yuTime->state);
    shownState_ = std::min(removed, static_cast<int>(states.size()) - 1);
    fillForm();
    apply();
    emit edited();
}

// The new hit takes half the share of the last, so that the shares still add up.
void MachineEditor::addHit() {
    QTableWidget& hits = *ui_->tblHits;
    const bool filling = filling_;
    filling_ = true;
    const int last = hits.rowCount() - 1;
    const int at = last + 1;
    hits.insertRow(at);
    double share = 0;
    double balls = 0;
    int next = shownState_;
    double seconds = 0;
    if (last >= 0) {
        if (const std::optional<double> value =
                valueOf(*hits.item(last, shareColumn), NumberForm::percent)) {
            share = *value / 2;
            fillNumber(*hits.item(last, shareColumn), share, NumberForm::percent);
        }
        balls = valueOf(*hits.item(last, hitBallsColumn), NumberForm::plain).value_or(0);
        next = comboIndex(hits, last, hitNextColumn);
        seconds = valueOf(*hits.item(last, secondsColumn), NumberForm::plain).value_or(0);
    }
    hits.setItem(at, shareColumn, numberItem(share, NumberForm::percent));
    hits.setItem(at, hitBallsColumn, numberItem(balls, NumberForm::plain));
    putStateChoice(hits, at, hitNextColumn, next);
    hits.setItem(at, secondsColumn, numberItem(seconds, NumberForm::plain));
    hits.setCurrentCell(at, shareColumn);
    orderTabs();
    filling_ = filling;
    formEdited();
}

// A 小当たり of no balls that stays in the state: nothing until its figures are given.
void MachineEditor::addEvent() {
    QTableWidget& events = *ui_->tblEvents;
    const bool filling = filling_;
    filling_ = true;
    const int at = events.rowCount();
    events.insertRow(at);
    events.setItem(at, chanceColumn, numberItem(0.01, NumberForm::chance));
    events.setItem(at, eventBallsColumn, numberItem(0, NumberForm::plain));
    putStateChoice(events, at, eventNextColumn, shownState_);
    events.setCurrentCell(at, chanceColumn);
    orderTabs();
    filling_ = filling;
    formEdited();
}

void MachineEditor::removeRow(QTableWidget& table) {
    const int row = table.currentRow() >= 0 ? table.currentRow() : table.rowCount() - 1;
    if (row < 0)
        return;
    table.removeRow(row);
    formEdited();
}

// The text goes over to the other unit, where it is a number.
void MachineEditor::exchangeUnitChanged() {
    const int unit = ui_->cmbExchangeUnit->currentIndex();
    if (const std::optional<double> value = valueOf(*ui_->txtExchange, NumberForm::plain);
        value && *value > 0) {
        const bool filling = filling_;
        filling_ = true;
        const double other = 100.0 / *value;
        fillNumber(*ui_->txtExchange, other, NumberForm::plain);
        filling_ = filling;
    }
    exchangeUnit_ = unit;
    formEdited();
}

} // namespace quilbo
