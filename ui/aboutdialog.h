#pragma once

#include <QDialog>

namespace quilbo {

// frmAbout: the program's icon, title, version and credits.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);
};

} // namespace quilbo
