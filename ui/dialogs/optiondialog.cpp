#include "ui/dialogs/optiondialog.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "engine/playlimits.h"
#include "platform/display/fonts.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/widgets/fixeddialog.h"
#include "ui/widgets/leavecheck.h"
#include "ui/widgets/numberfield.h"
#include "ui/widgets/rangecheck.h"
#include "ui/widgets/warningbox.h"
#include "ui_optiondialog.h"

namespace quilbo {

namespace {

struct OptionField {
    NumberField* Ui::OptionDialog::*control;
    SettingId setting;
};

// In the order in which the dialog fills, restores and reads them.
constexpr std::array<OptionField, 9> optionFields{{
    {&Ui::OptionDialog::txtopt101, SettingId::normalOdds},
    {&Ui::OptionDialog::txtopt102, SettingId::kakuhenOdds},
    {&Ui::OptionDialog::txtopt103, SettingId::spinsPer1000Yen},
    {&Ui::OptionDialog::txtopt104, SettingId::spinsPerHour},
    {&Ui::OptionDialog::txtopt105, SettingId::payoutBalls},
    {&Ui::OptionDialog::txtopt107, SettingId::kakuhenBallsPerSpin},
    {&Ui::OptionDialog::txtopt201, SettingId::buyPrice},
    {&Ui::OptionDialog::txtopt202, SettingId::sellPrice},
    {&Ui::OptionDialog::txtopt203, SettingId::ballsPerBox},
}};

constexpr const char* notSavedMessage = u8"オプションを保存できませんでした。";
constexpr const char* unfitMachineMessage =
    u8"この組み合わせでは、長く遊戯すると金額が扱える範囲を超えます。範囲外の値を直して下さい。";

bool isMoneySetting(SettingId id) {
    return std::find(moneySettings.begin(), moneySettings.end(), id) != moneySettings.end();
}

bool holdsShort(const SettingDefinition& definition) {
    return std::holds_alternative<std::int16_t SettingsRecord::*>(definition.field);
}

} // namespace

OptionDialog::OptionDialog(SettingsRecord& settings, SettingsStore& store,
                           std::function<void()> resetPlay, QWidget* owner)
    : QDialog(owner)
    , ui_(std::make_unique<Ui::OptionDialog>())
    , settings_(settings)
    , store_(store)
    , resetPlay_(std::move(resetPlay)) {
    ui_->setupUi(this);
    fixDialogFrame(*this);

    setFont(uiFont());
    for (QWidget* frame : {ui_->frameOpt0, ui_->frameOpt1, ui_->frameOpt2}) {
        frame->setFont(proportionalFont());
        // Only the outer frames' captions and the text fields differ from the dialog's font.
        for (QWidget* inner : frame->findChildren<QWidget*>())
            inner->setFont(qobject_cast<NumberField*>(inner) ? proportionalFont() : uiFont());
    }
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->wordWrap())
            label->adjustSize();

    QList<QWidget*> fields;
    for (const OptionField& option : optionFields)
        fields.append(ui_.get()->*option.control);
    leaveCheck_ =
        new LeaveCheck(this, fields, {ui_->cmdDefault, ui_->cmdCancel}, [this](QWidget* field) {
            return checkOnLeaving(static_cast<NumberField*>(field));
        });

    connect(ui_->cmdOK, &QPushButton::clicked, this, &OptionDialog::acceptOptions);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->cmdDefault, &QPushButton::clicked, this, &OptionDialog::fillRestoreValues);

    fillFromRecord();
    ui_->txtopt101->setFocus();
    ui_->txtopt101->selectAll();
}

OptionDialog::~OptionDialog() = default;

void OptionDialog::fillFromRecord() {
    for (const OptionField& option : optionFields)
        (ui_.get()->*option.control)
            ->setText(qText(settingText(settings_, settingDefinition(option.setting))));
    // A stored interval beyond the bar's range shows at its nearer end.
    ui_->scrSpeed->setValue(settings_.spinInterval);
    ui_->chkSound->setChecked(settings_.soundOn);
}

void OptionDialog::fillRestoreValues() {
    for (const OptionField& option : optionFields)
        (ui_.get()->*option.control)
            ->setText(qText(restoreValueText(settingDefinition(option.setting))));
    ui_->scrSpeed->setValue(
        static_cast<int>(settingDefinition(SettingId::spinInterval).restoreValue));
    ui_->chkSound->setChecked(settingDefinition(SettingId::soundOn).restoreValue != 0);
}

const SettingDefinition& OptionDialog::definitionOf(const NumberField* field) const {
    const auto found =
        std::find_if(optionFields.begin(), optionFields.end(), [&](const OptionField& option) {
            return ui_.get()->*option.control == field;
        });
    assert(found != optionFields.end());
    return settingDefinition(found->setting);
}

bool OptionDialog::checkOnLeaving(NumberField* field) {
    const SettingDefinition& definition = definitionOf(field);
    if (!checkRange(field->text(), definition.minimum, definition.maximum, this))
        return false;
    if (holdsShort(definition))
        field->setText(
            qText(formatNumber(floorInt(*numberTextValue(field->text().toStdString())))));
    return true;
}

// Within their ranges the money options always fit, so one of them is outside its range: the
// focus goes to the first such field, whose own check then names the range.
void OptionDialog::refuseUnfitMachine(const SettingsRecord& accepted) {
    const auto outside =
        std::find_if(optionFields.begin(), optionFields.end(), [&](const OptionField& option) {
            return isMoneySetting(option.setting) &&
                   !withinDialogRange(accepted, settingDefinition(option.setting));
        });
    assert(outside != optionFields.end());
    (ui_.get()->*outside->control)->setFocus(Qt::OtherFocusReason);
    showWarning(this, QString::fromUtf8(unfitMachineMessage));
}

void OptionDialog::acceptOptions() {
    if (!leaveCheck_->leaveFocusedField())
        return;
    // A text can still get here unchecked, left for a button that was then not clicked; OK
    // takes nothing until every text holds a value the play can run with.
    SettingsRecord accepted = settings_;
    for (const OptionField& option : optionFields) {
        NumberField* field = ui_.get()->*option.control;
        if (!setSettingFromText(accepted, definitionOf(field), field->text().toStdString())) {
            field->setFocus(Qt::OtherFocusReason);
            showWarning(this, QString::fromUtf8(notANumberMessage));
            return;
        }
    }
    accepted.spinInterval = static_cast<std::int16_t>(ui_->scrSpeed->value());
    accepted.soundOn = ui_->chkSound->isChecked();
    if (!livePlayFits(accepted)) {
        refuseUnfitMachine(accepted);
        return;
    }

    settings_ = accepted;
    const bool saved = saveSettings(settings_, store_);
    resetPlay_();
    accept();
    // Reported after the close, so that no spin runs between the new values and the fresh play.
    if (!saved)
        showWarning(parentWidget(), QString::fromUtf8(notSavedMessage));
}

} // namespace quilbo
