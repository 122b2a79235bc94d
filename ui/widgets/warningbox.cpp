#include "ui/widgets/warningbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "ui/widgets/fixeddialog.h"
#include "ui/widgets/framedplacement.h"

namespace quilbo {

void showWarning(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quilbo"), message, QMessageBox::Ok,
                    parent);
    box.setWindowFlags(dialogFrameFlags);
    refuseMinimizing(box);
    placeFrameOnShow(box, centreOverOwner);
    box.exec();
    // Not every window system hands the input back to the window below by itself; the focus
    // must be there before the check that showed the box decides where it goes.
    if (parent && parent->isVisible()) {
        parent->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace quilbo
