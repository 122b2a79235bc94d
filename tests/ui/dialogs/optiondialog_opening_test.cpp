// Opening: the record shown in the fields, the scroll bar and the check box, and where the
// focus starts.

#include <QCheckBox>
#include <QScrollBar>
#include <QTimer>

#include "optiondialogrig.h"

using namespace quilbo;
using namespace quilbo::testing;

class OptionDialogOpeningTest : public QObject, OptionDialogRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void loadShowsTheRecord();
    void scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd_data();
    void scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd();
    void textsTheDialogSetsAreNotCut();
    void focusStartsInNormalOddsWithItsTextSelected();
    void opensModallyAsTheMainWindowOpensIt();
};

void OptionDialogOpeningTest::loadShowsTheRecord() {
    settings_ = {777, false, 400.25f, 67.1f, 31, 222, 4321, -7, 3.75f, 2.3f, 2500};
    open();
    const std::pair<const char*, const char*> texts[] = {
        {"txtopt101", "400.25"}, {"txtopt102", "67.1"}, {"txtopt103", "31"},
        {"txtopt104", "222"},    {"txtopt105", "4321"}, {"txtopt107", "-7"},
        {"txtopt201", "3.75"},   {"txtopt202", "2.3"},  {"txtopt203", "2500"},
    };
    for (const auto& [name, text] : texts)
        QCOMPARE(field(name)->text(), QString::fromLatin1(text));
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 777);
    QVERIFY(!control<QCheckBox>("chkSound")->isChecked());
    dialog_.reset();

    settings_.soundOn = true;
    open();
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());
}

void OptionDialogOpeningTest::scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("lowest") << 1 << 1;
    QTest::newRow("highest") << 1000 << 1000;
    QTest::newRow("above") << 5000 << 1000;
    QTest::newRow("below") << -3 << 1;
}

void OptionDialogOpeningTest::scrollBarShowsAnIntervalOutOfItsRangeAtTheNearerEnd() {
    QFETCH(int, stored);
    QFETCH(int, shown);
    settings_.spinInterval = static_cast<std::int16_t>(stored);
    open();
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), shown);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QCOMPARE(store_.get("Opt001"), std::to_string(shown));
    QCOMPARE(settings_.spinInterval, shown);
}

void OptionDialogOpeningTest::textsTheDialogSetsAreNotCut() {
    settings_.normalOdds = 123.4567f;
    settings_.spinsPer1000Yen = -1234;
    settings_.kakuhenBallsPerSpin = -12;
    open();
    QCOMPARE(field("txtopt101")->text(), QStringLiteral("123.4567"));
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("-1234"));
    QCOMPARE(field("txtopt107")->text(), QStringLiteral("-12"));
    // Typing over the selected long text still works.
    focusField(field("txtopt103"));
    QTest::keyClicks(field("txtopt103"), QStringLiteral("35"));
    QCOMPARE(field("txtopt103")->text(), QStringLiteral("35"));
}

void OptionDialogOpeningTest::focusStartsInNormalOddsWithItsTextSelected() {
    open();
    QCOMPARE(QApplication::focusWidget(), field("txtopt101"));
    QCOMPARE(field("txtopt101")->selectedText(), QStringLiteral("315.5"));
    QTest::keyClicks(field("txtopt101"), QStringLiteral("250"));
    QCOMPARE(field("txtopt101")->text(), QStringLiteral("250"));
}

void OptionDialogOpeningTest::opensModallyAsTheMainWindowOpensIt() {
    owner_ = std::make_unique<QWidget>();
    owner_->show();
    QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    OptionDialog dialog(
        settings_, store_, [this] { ++resets_; }, owner_.get());
    QString focusSeen;
    QString selectionSeen;
    QWidget* modal = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        if (QTest::qWaitFor([&] { return dialog.isActiveWindow(); })) {
            modal = QApplication::activeModalWidget();
            QWidget* focus = QApplication::focusWidget();
            focusSeen = focus ? focus->objectName() : QString();
            selectionSeen = dialog.findChild<QLineEdit*>("txtopt101")->selectedText();
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(modal, &dialog);
    QCOMPARE(focusSeen, QStringLiteral("txtopt101"));
    QCOMPARE(selectionSeen, QStringLiteral("315.5"));
    QCOMPARE(resets_, 0);
}

QTEST_MAIN(OptionDialogOpeningTest)
#include "optiondialog_opening_test.moc"
