#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "engine/display.h"

namespace quilbo {

// Lays out the main window's panels, lines, captions and display fields on `area`, below
// the widgets already there, and returns the field labels by fieldIndex. Field labels of the
// statistics columns are named "lblNor0" to "lblNor15" and "lblKak0" to "lblKak15".
std::array<QLabel*, displayFieldCount> buildClientLayout(QWidget& area);

} // namespace quilbo
