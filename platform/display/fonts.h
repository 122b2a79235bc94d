#pragma once

#include <QFont>

namespace quilbo {

// The program's three fonts, each by its Windows name first (then by the English name that
// Windows in other languages lists it under), the two proportional ones then by the Japanese
// UI fonts of Windows 10 and 11 (Meiryo UI of a Japanese Windows, Yu Gothic UI of one in any
// language), then Japanese fonts of the same kind that Debian ships, before Qt's own fallback.
QFont uiFont();           // "MS UI Gothic" 9 pt: windows, labels, menus
QFont proportionalFont(); // "ＭＳ Ｐゴシック" 9 pt: some buttons, frames and text fields
QFont fixedPitchFont();   // "ＭＳ ゴシック" 9 pt: the hit history list

} // namespace quilbo
