// Keys and focus: the scroll bar's steps, the selection a field gets with the focus, the
// typing limits, the tab order and the Enter key.

#include <QScrollBar>

#include "optiondialogrig.h"

using namespace quilbo;
using namespace quilbo::testing;

class OptionDialogKeysTest : public QObject, OptionDialogRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void scrollBarSteps();
    void takingTheFocusSelectsTheWholeText_data();
    void takingTheFocusSelectsTheWholeText();
    void typingIsLimited_data();
    void typingIsLimited();
    void tabOrderWrapsAround();
    void enterPressesNothing_data();
    void enterPressesNothing();
};

void OptionDialogKeysTest::scrollBarSteps() {
    open();
    auto* bar = control<QScrollBar>("scrSpeed");
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 100);
    focusField(field("txtopt107"));
    QTest::keyClick(field("txtopt107"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->value(), 200);
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Right, 201}, {Qt::Key_Left, 200},     {Qt::Key_Down, 201},
        {Qt::Key_Up, 200},    {Qt::Key_PageDown, 300}, {Qt::Key_PageUp, 200},
    };
    for (const auto& [key, value] : steps) {
        QTest::keyClick(bar, key);
        QCOMPARE(bar->value(), value);
    }
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->value(), 1000);
    QTest::keyClick(bar, Qt::Key_Home);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 1);

    // The mouse: the right arrow steps by 1, the groove beside the thumb by 100.
    const int middle = bar->height() / 2;
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, middle));
    QCOMPARE(bar->value(), 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, middle));
    QCOMPARE(bar->value(), 102);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, middle));
    QCOMPARE(bar->value(), 101);
}

void OptionDialogKeysTest::takingTheFocusSelectsTheWholeText_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << "txtopt101"
                         << "txtopt102"
                         << "tab";
    QTest::newRow("backtab") << "txtopt105"
                             << "txtopt104"
                             << "backtab";
    QTest::newRow("click") << "txtopt101"
                           << "txtopt203"
                           << "click";
    QTest::newRow("click from a button") << "cmdDefault"
                                         << "txtopt202"
                                         << "click";
}

void OptionDialogKeysTest::takingTheFocusSelectsTheWholeText() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, how);
    open();
    QWidget* start = control(qPrintable(from));
    start->setFocus();
    QLineEdit* target = field(qPrintable(to));
    target->setText(QStringLiteral("12.75"));
    if (how == QLatin1String("tab"))
        QTest::keyClick(start, Qt::Key_Tab);
    else if (how == QLatin1String("backtab"))
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), QStringLiteral("12.75"));
    QCOMPARE(target->selectionStart(), 0);
}

void OptionDialogKeysTest::typingIsLimited_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("txtopt101") << "txtopt101" << 6;
    QTest::newRow("txtopt102") << "txtopt102" << 6;
    QTest::newRow("txtopt103") << "txtopt103" << 3;
    QTest::newRow("txtopt104") << "txtopt104" << 4;
    QTest::newRow("txtopt105") << "txtopt105" << 5;
    QTest::newRow("txtopt107") << "txtopt107" << 3;
    QTest::newRow("txtopt201") << "txtopt201" << 0;
    QTest::newRow("txtopt202") << "txtopt202" << 0;
    QTest::newRow("txtopt203") << "txtopt203" << 0;
}

void OptionDialogKeysTest::typingIsLimited() {
    QFETCH(QString, name);
    QFETCH(int, limit);
    open();
    QLineEdit* target = field(qPrintable(name));
    if (QApplication::focusWidget() != target)
        focusField(target);
    target->selectAll();
    const QString typed = QStringLiteral("1234567890123");
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), limit == 0 ? typed : typed.left(limit));
}

void OptionDialogKeysTest::tabOrderWrapsAround() {
    open();
    focusField(field("txtopt201"));
    QStringList seen;
    for (int i = 0; i < tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, tabOrder.mid(1) << tabOrder.front());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdCancel"));
    QVERIFY(boxes_->seen.empty());
}

void OptionDialogKeysTest::enterPressesNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in a text field") << "txtopt101" << int(Qt::Key_Return);
    QTest::newRow("Enter in a text field") << "txtopt105" << int(Qt::Key_Enter);
    QTest::newRow("Return on cmdOK") << "cmdOK" << int(Qt::Key_Return);
    QTest::newRow("Return on cmdDefault") << "cmdDefault" << int(Qt::Key_Return);
    QTest::newRow("Return on the check box") << "chkSound" << int(Qt::Key_Return);
}

void OptionDialogKeysTest::enterPressesNothing() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    settings_.spinsPer1000Yen = 30;
    open();
    QWidget* target = control(qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("30"));
    QVERIFY(boxes_->seen.empty());
}

QTEST_MAIN(OptionDialogKeysTest)
#include "optiondialog_keys_test.moc"
