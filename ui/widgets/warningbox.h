#pragma once

#include <QString>
#include <QWidget>

namespace quilbo {

// The program's warning box: the message under the title "Quilbo", one OK button.
void showWarning(QWidget* parent, const QString& message);

} // namespace quilbo
