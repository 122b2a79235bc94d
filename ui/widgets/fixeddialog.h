#pragma once

#include <QDialog>

namespace quilbo {

// Gives a dialog a fixed border at its form's size, a title bar with a close button and no
// minimize or maximize button, and shows its frame centred over its owner.
void fixDialogFrame(QDialog& dialog);

} // namespace quilbo
