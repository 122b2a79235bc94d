#include "ui/widgets/fixeddialog.h"

#include <QEvent>
#include <QPointer>

#include "ui/widgets/framedplacement.h"

namespace quilbo {

namespace {

class MinimizeRefusal : public QObject {
public:
    explicit MinimizeRefusal(QDialog& dialog)
        : QObject(&dialog)
        , dialog_(dialog) {
        dialog.installEventFilter(this);
        if (QWidget* owner = dialog.parentWidget()) {
            owner_ = owner->window();
            owner_->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && dialog_.isVisible()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isMinimized())
                showAgain();
        }
        return false;
    }

private:
    void showAgain() {
        for (QWidget* window : {owner_.data(), static_cast<QWidget*>(&dialog_)})
            if (window && window->isMinimized())
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        dialog_.raise();
        dialog_.activateWindow();
    }

    QDialog& dialog_;
    QPointer<QWidget> owner_;
};

} // namespace

void fixDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(dialogFrameFlags);
    dialog.setFixedSize(dialog.size());
    refuseMinimizing(dialog);
    placeFrameOnShow(dialog, centreOverOwner);
}

void refuseMinimizing(QDialog& dialog) {
    new MinimizeRefusal(dialog);
}

} // namespace quilbo
