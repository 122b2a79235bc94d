#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace quilbo::testing {

// Answers every modal message box as soon as it is open, keeping what it showed: with
// `answer` where the box has that button, else with OK.
class MessageBoxAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool okButtonOnly;
        QString focusBehind; // the control holding the focus in the window below the box
    };

    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_(answer) {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
        timer_.start(5);
    }

    std::vector<Seen> seen;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QWidget* below = box->parentWidget();
        QWidget* focus = below ? below->window()->focusWidget() : nullptr;
        seen.push_back({box->windowTitle(), box->text(), box->icon(),
                        ok && box->buttons().size() == 1, focus ? focus->objectName() : QString()});
        QAbstractButton* chosen = box->button(answer_);
        if (!chosen)
            chosen = ok;
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

} // namespace quilbo::testing
