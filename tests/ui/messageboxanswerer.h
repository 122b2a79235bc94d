#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace quilbo::testing {

// Answers every modal message box with OK as soon as it is open, keeping what it showed.
class MessageBoxAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool okButtonOnly;
    };

    MessageBoxAnswerer() {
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
        seen.push_back(
            {box->windowTitle(), box->text(), box->icon(), ok && box->buttons().size() == 1});
        if (ok)
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
};

} // namespace quilbo::testing
