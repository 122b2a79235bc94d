#pragma once

#include <QFont>

namespace quilbo {

// The program's three fonts, each by its Windows name first (then by the English name that
// Windows in other languages lists it under), then Japanese fonts of the same kind that
// Debian ships.
QFont uiFont();           // "MS UI Gothic" 9 pt: windows, labels, menus
QFont proportionalFont(); // "ＭＳ Ｐゴシック" 9 pt: some buttons, frames and text fields
QFont fixedPitchFont();   // "ＭＳ ゴシック" 9 pt: the hit history list

} // namespace quilbo
