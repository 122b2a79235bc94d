#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "settings/settings.h"

namespace Ui {
class OptionDialog;
}

namespace quilbo {

class LeaveCheck;
class NumberField;

// frmOption: edits the eleven options; OK stores and saves them, then starts a fresh play.
class OptionDialog : public QDialog {
    Q_OBJECT
public:
    OptionDialog(SettingsRecord& settings, SettingsStore& store, std::function<void()> resetPlay,
                 QWidget* owner);
    ~OptionDialog() override;

private:
    void fillFromRecord();
    void fillRestoreValues();
    const SettingDefinition& definitionOf(const NumberField* field) const;
    bool checkOnLeaving(NumberField* field);
    void refuseUnfitMachine(const SettingsRecord& accepted);
    void acceptOptions();

    std::unique_ptr<Ui::OptionDialog> ui_;
    SettingsRecord& settings_;
    SettingsStore& store_;
    std::function<void()> resetPlay_;
    LeaveCheck* leaveCheck_;
};

} // namespace quilbo
