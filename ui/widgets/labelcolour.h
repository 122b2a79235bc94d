#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

#include "engine/display.h"

namespace quilbo {

// The 0xBBGGRR colour as Qt's; the system colour has no fixed value and is not converted.
inline QColor toQColor(Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

// A system colour stays a palette role, so that it follows the desktop's colour scheme.
inline void showColour(QLabel& label, Colour colour, QPalette::ColorRole fixedRole,
                       void (QWidget::*setRole)(QPalette::ColorRole)) {
    if (colour.isSystemWindowBackground) {
        (label.*setRole)(QPalette::Base);
        return;
    }
    QPalette palette = label.palette();
    palette.setColor(fixedRole, toQColor(colour));
    label.setPalette(palette);
    (label.*setRole)(fixedRole);
}

inline void showTextColour(QLabel& label, Colour colour) {
    showColour(label, colour, QPalette::WindowText, &QWidget::setForegroundRole);
}

inline void showBackColour(QLabel& label, Colour colour) {
    showColour(label, colour, QPalette::Window, &QWidget::setBackgroundRole);
}

} // namespace quilbo
