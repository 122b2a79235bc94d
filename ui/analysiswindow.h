#pragma once

#include <QWidget>
#include <memory>

#include "settings.h"

namespace Ui {
class AnalysisWindow;
}

namespace quilbo {

// 収支シミュレーション: many plays of the current machine and shop at once, with the exact
// figures beside the simulated ones. Modeless; reads the options when a run starts.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(const SettingsRecord& settings, QWidget* owner);
    ~AnalysisWindow() override;

private:
    std::unique_ptr<Ui::AnalysisWindow> ui_;
    const SettingsRecord& settings_;
};

} // namespace quilbo
