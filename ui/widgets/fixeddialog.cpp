#include "ui/widgets/fixeddialog.h"

#include "ui/widgets/framedplacement.h"

namespace quilbo {

void fixDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(dialog.size());
    placeFrameOnShow(dialog, centreOverOwner);
}

} // namespace quilbo
