#pragma once

#include <QColor>

#include "display.h"

namespace quilbo {

// The 0xBBGGRR colour as Qt's; the system colour has no fixed value and is not converted.
inline QColor toQColor(Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

} // namespace quilbo
