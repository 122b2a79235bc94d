// The check of a field as the focus leaves it: what passes, the warnings, and the moves a
// failed check refuses.

#include <QCheckBox>
#include <QScrollBar>

#include "optiondialogrig.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

// The ways in which the focus can try to leave a text field.
enum class Move { Tab, Backtab, ClickField, ClickScrollBar, ClickCheckBox, ClickOk };

} // namespace

Q_DECLARE_METATYPE(Move)

class OptionDialogChecksTest : public QObject, OptionDialogRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void checkOnLeaving_data();
    void checkOnLeaving();
    void failedCheckRefusesEveryMove_data();
    void failedCheckRefusesEveryMove();
    void refusedClickDoesNotStickOnceTheTextIsFixed();
    void noCheckOnTheWayToDefaultOrCancel_data();
    void noCheckOnTheWayToDefaultOrCancel();

private:
    void tryToLeave(QLineEdit* from, Move move);
};

void OptionDialogChecksTest::tryToLeave(QLineEdit* from, Move move) {
    switch (move) {
    case Move::Tab:
        QTest::keyClick(from, Qt::Key_Tab);
        break;
    case Move::Backtab:
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Move::ClickField:
        QTest::mouseClick(field(from == field("txtopt105") ? "txtopt104" : "txtopt105"),
                          Qt::LeftButton);
        break;
    case Move::ClickScrollBar:
        QTest::mouseClick(control("scrSpeed"), Qt::LeftButton);
        break;
    case Move::ClickCheckBox:
        QTest::mouseClick(control("chkSound"), Qt::LeftButton, {}, QPoint(6, 8));
        break;
    case Move::ClickOk:
        QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
        break;
    }
}

void OptionDialogChecksTest::checkOnLeaving_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty when the check passes
    QTest::addColumn<QString>("after");

    const QString odds = rangeMessage("100", "500");
    QTest::newRow("lower bound") << "txtopt101"
                                 << "100" << QString() << "100";
    QTest::newRow("upper bound") << "txtopt101"
                                 << "500" << QString() << "500";
    QTest::newRow("just below") << "txtopt101"
                                << "99.5" << odds << "99.5";
    QTest::newRow("just above") << "txtopt101"
                                << "501" << odds << "501";
    QTest::newRow("empty") << "txtopt101"
                           << "" << notANumber << "";
    QTest::newRow("blanks") << "txtopt101"
                            << "   " << notANumber << "   ";
    QTest::newRow("letters") << "txtopt101"
                             << "abc" << notANumber << "abc";
    QTest::newRow("two points") << "txtopt102"
                                << "1.2.3" << notANumber << "1.2.3";
    QTest::newRow("negative lower bound") << "txtopt107"
                                          << "-20" << QString() << "-20";
    QTest::newRow("positive upper bound") << "txtopt107"
                                          << "20" << QString() << "20";
    QTest::newRow("negative range") << "txtopt107"
                                    << "-21" << rangeMessage("-20", "20") << "-21";
    QTest::newRow("fraction cut") << "txtopt103"
                                  << "24.7" << QString() << "24";
    QTest::newRow("towards minus infinity") << "txtopt107"
                                            << "-2.5" << QString() << "-3";
    QTest::newRow("leading zero") << "txtopt103"
                                  << "024" << QString() << "24";
    QTest::newRow("leading blank") << "txtopt104"
                                   << " 350" << QString() << "350";
    QTest::newRow("box fraction") << "txtopt203"
                                  << "2000.9" << QString() << "2000";
    QTest::newRow("payout range") << "txtopt105"
                                  << "999" << rangeMessage("1000", "5000") << "999";
    QTest::newRow("kakuhen odds kept") << "txtopt102"
                                       << "12.5" << QString() << "12.5";
    QTest::newRow("sell price kept") << "txtopt202"
                                     << "2.35" << QString() << "2.35";
    QTest::newRow("buy price blank kept") << "txtopt201"
                                          << " 04" << QString() << " 04";
    QTest::newRow("price range") << "txtopt201"
                                 << "10.5" << rangeMessage("1", "10") << "10.5";
}

void OptionDialogChecksTest::checkOnLeaving() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, after);
    open();
    QLineEdit* target = field(qPrintable(name));
    focusField(target);
    target->setText(text);
    QTest::keyClick(target, Qt::Key_Tab);

    QCOMPARE(target->text(), after);
    if (message.isEmpty()) {
        QVERIFY(boxes_->seen.empty());
        QCOMPARE(QApplication::focusWidget()->objectName(), nextInTabOrder(name));
    } else {
        QCOMPARE(boxes_->seen.size(), std::size_t{1});
        const auto& box = boxes_->seen.front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Quilbo"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.okButtonOnly);
        QCOMPARE(QApplication::focusWidget(), target);
    }
}

void OptionDialogChecksTest::failedCheckRefusesEveryMove_data() {
    QTest::addColumn<Move>("move");
    QTest::newRow("tab") << Move::Tab;
    QTest::newRow("backtab") << Move::Backtab;
    QTest::newRow("click on a text field") << Move::ClickField;
    QTest::newRow("click on the scroll bar") << Move::ClickScrollBar;
    QTest::newRow("click on the check box") << Move::ClickCheckBox;
    QTest::newRow("click on OK") << Move::ClickOk;
}

void OptionDialogChecksTest::failedCheckRefusesEveryMove() {
    QFETCH(Move, move);
    open();
    QLineEdit* failing = field("txtopt102");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    tryToLeave(failing, move);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notANumber);
    QCOMPARE(boxes_->seen.front().focusBehind, failing->objectName());
    QCOMPARE(QApplication::focusWidget(), failing);
    QCOMPARE(failing->text(), QStringLiteral("abc"));
    QCOMPARE(failing->selectedText(), QStringLiteral("abc"));
    // What the click aimed at did not happen either.
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 200);
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());
    QVERIFY(dialog_->isVisible());
    QCOMPARE(resets_, 0);
    QVERIFY(store_.writes.empty());
}

void OptionDialogChecksTest::refusedClickDoesNotStickOnceTheTextIsFixed() {
    open();
    QLineEdit* failing = field("txtopt104");
    focusField(failing);
    failing->setText(QStringLiteral("99"));
    auto* sound = control<QCheckBox>("chkSound");
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(sound->isChecked());
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("100", "500"));

    failing->setText(QStringLiteral("400.9"));
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!sound->isChecked());
    QCOMPARE(QApplication::focusWidget(), sound);
    QCOMPARE(failing->text(), QStringLiteral("400"));
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
}

void OptionDialogChecksTest::noCheckOnTheWayToDefaultOrCancel_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("press on cmdDefault") << "cmdDefault" << false;
    QTest::newRow("press on cmdCancel") << "cmdCancel" << false;
    QTest::newRow("backtab to cmdCancel") << "cmdCancel" << true;
}

void OptionDialogChecksTest::noCheckOnTheWayToDefaultOrCancel() {
    QFETCH(QString, button);
    QFETCH(bool, byKey);
    open();
    QLineEdit* failing = field("txtopt201");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    QWidget* target = control(qPrintable(button));
    if (byKey) {
        QTest::keyClick(failing, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        // Released outside, the press moves the focus without clicking.
        QTest::mousePress(target, Qt::LeftButton);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-20, -20));
    }
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(failing->text(), QStringLiteral("abc"));
    QVERIFY(dialog_->isVisible());
}

QTEST_MAIN(OptionDialogChecksTest)
#include "optiondialog_checks_test.moc"
