#include "ui/dialogs/aboutdialog.h"

#include "platform/display/fonts.h"
#include "platform/icon/appicon.h"
#include "ui/widgets/fixeddialog.h"
#include "ui_aboutdialog.h"

namespace quilbo {

namespace {

const QColor iconBackground(192, 192, 192);

void setTextAndBackground(QWidget* widget, QColor text, QColor background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner)
    , ui_(std::make_unique<Ui::AboutDialog>()) {
    ui_->setupUi(this);
    fixDialogFrame(*this);
    setFont(uiFont());

    const QPalette system = palette();
    const QColor face = system.color(QPalette::Button);
    setTextAndBackground(this, system.color(QPalette::WindowText), face);
    setTextAndBackground(ui_->picIcon, system.color(QPalette::WindowText), iconBackground);
    ui_->picIcon->setPixmap(programPixmap(32));
    for (QLabel* label : {ui_->lblTitle, ui_->Label1, ui_->Label2})
        setTextAndBackground(label, Qt::black, face);
    setTextAndBackground(ui_->lblVersion, system.color(QPalette::ButtonText), face);
    for (QLabel* label : {ui_->lblTitle, ui_->lblVersion, ui_->Label1, ui_->Label2})
        label->adjustSize();

    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    ui_->cmdOK->setFocus();
}

AboutDialog::~AboutDialog() = default;

} // namespace quilbo
