#pragma once

#include <QDialog>

namespace quilbo {

// A dialog's title bar holds a close button only. Without the customizing hint Qt would add
// the system menu, whose icon Windows puts in a dialog's title bar.
constexpr Qt::WindowFlags dialogFrameFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::MSWindowsFixedSizeDialogHint;

// Gives a dialog a fixed border at its form's size, the dialog's title bar, and shows its
// frame centred over its owner.
void fixDialogFrame(QDialog& dialog);

// Some window managers offer to minimize any window, and minimizing a modal dialog takes its
// owner down with it, leaving the owner blocked and out of sight. While the dialog is open,
// a minimized dialog or owner is shown again at once.
void refuseMinimizing(QDialog& dialog);

} // namespace quilbo
