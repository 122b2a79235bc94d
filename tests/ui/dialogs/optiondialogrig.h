#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>

#include "fakes/memorystore.h"
#include "fakes/messageboxanswerer.h"
#include "ui/dialogs/optiondialog.h"

namespace quilbo::testing {

inline const QString notANumber = QString::fromUtf8(u8"数値を入力して下さい");

inline QString rangeMessage(const char* minimum, const char* maximum) {
    return QString::fromUtf8(minimum) + QString::fromUtf8(u8"以上") + QString::fromUtf8(maximum) +
           QString::fromUtf8(u8"以下の数値を入力して下さい");
}

inline const QStringList tabOrder{"txtopt201", "txtopt202",  "txtopt203", "txtopt101", "txtopt102",
                                  "txtopt103", "txtopt104",  "txtopt105", "txtopt107", "scrSpeed",
                                  "chkSound",  "cmdDefault", "cmdOK",     "cmdCancel"};

inline QString nextInTabOrder(const QString& name) {
    return tabOrder.at((tabOrder.indexOf(name) + 1) % tabOrder.size());
}

// The options dialog over an in-memory store, its message boxes answered; a suite derives
// from it, calls startCase and endCase around each case and opens the dialog when it is set.
struct OptionDialogRig {
    void startCase() {
        store_ = MemoryStore();
        settings_ = SettingsRecord();
        resets_ = 0;
        onReset_ = [] {};
        boxes_ = std::make_unique<MessageBoxAnswerer>();
    }
    void endCase() {
        dialog_.reset();
        owner_.reset();
        boxes_.reset();
    }

    void open() {
        dialog_ = std::make_unique<OptionDialog>(
            settings_, store_,
            [this] {
                ++resets_;
                onReset_();
            },
            owner_.get());
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    }

    template <class T = QWidget> T* control(const char* name) const {
        T* found = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* field(const char* name) const { return control<QLineEdit>(name); }

    // Goes by mouse, which the defaults of every field let pass.
    void focusField(QLineEdit* target) {
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    std::unique_ptr<QWidget> owner_;
    MemoryStore store_;
    SettingsRecord settings_;
    int resets_ = 0;
    std::function<void()> onReset_;
    std::unique_ptr<MessageBoxAnswerer> boxes_;
    std::unique_ptr<OptionDialog> dialog_;
};

} // namespace quilbo::testing
