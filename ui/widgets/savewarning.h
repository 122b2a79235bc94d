#pragma once

#include <QString>
#include <QWidget>

#include "platform/store/filesaving.h"

namespace quilbo {

// What a save that failed tells the user: `notSaved`, the file, and why, a line each.
QString notSavedText(const char* notSaved, const QString& path, const SaveOutcome& outcome);

// The same in the program's warning box.
void showNotSaved(QWidget* parent, const char* notSaved, const QString& path,
                  const SaveOutcome& outcome);

} // namespace quilbo
