#pragma once

#include <QDialog>
#include <functional>

#include "settings.h"

namespace quilbo {

// frmOption: edits the eleven options; OK stores and saves them, then starts a fresh play.
class OptionDialog : public QDialog {
    Q_OBJECT
public:
    OptionDialog(SettingsRecord& settings, SettingsStore& store, std::function<void()> resetPlay,
                 QWidget* owner);
};

} // namespace quilbo
