#include "analysiswindow.h"

#include "fonts.h"
#include "ui_analysiswindow.h"

namespace quilbo {

AnalysisWindow::AnalysisWindow(const SettingsRecord& settings, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , ui_(std::make_unique<Ui::AnalysisWindow>())
    , settings_(settings) {
    ui_->setupUi(this);
    setFont(uiFont());
    ui_->txtJikan->setText(QStringLiteral("8"));
    ui_->txtKaisu->setText(QStringLiteral("10000"));
}

AnalysisWindow::~AnalysisWindow() = default;

} // namespace quilbo
