// Closing the dialog: Cancel and the close box discard, restore fills the restore values, OK
// checks, stores, saves and resets the play, and a refusing store is reported.

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

#include "optiondialogrig.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

const QString notSaved = QString::fromUtf8(u8"オプションを保存できませんでした。");
const QString unfitMachine = QString::fromUtf8(
    u8"この組み合わせでは、長く遊戯すると金額が扱える範囲を超えます。範囲外の値を直して下さい。");

} // namespace

class OptionDialogSaveTest : public QObject, OptionDialogRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void closingDiscardsEditsWithoutAMessage_data();
    void closingDiscardsEditsWithoutAMessage();
    void restoreThenCancelSavesNothing();
    void restoreThenOkSavesTheRestoreValues();
    void okSavesTheWholeNumberShownAfterTheCheck();
    void okStoresSavesThenResetsThePlay();
    void okWhileTheFocusedFieldFails_data();
    void okWhileTheFocusedFieldFails();
    void okRefusesATextThatReachedItUnchecked_data();
    void okRefusesATextThatReachedItUnchecked();
    void okSavesUnvisitedOutOfRangeValuesUnchanged();
    void okRefusesAMachineWhoseLongPlayCannotBeCounted();
    void refusingStoreIsReported_data();
    void refusingStoreIsReported();
};

void OptionDialogSaveTest::closingDiscardsEditsWithoutAMessage_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << "escape";
    QTest::newRow("cmdCancel") << "cancel";
    QTest::newRow("close box") << "close";
}

void OptionDialogSaveTest::closingDiscardsEditsWithoutAMessage() {
    QFETCH(QString, how);
    open();
    field("txtopt104")->setText(QStringLiteral("400"));
    QTest::mouseClick(control<QCheckBox>("chkSound"), Qt::LeftButton, {}, QPoint(6, 8));
    QLineEdit* failing = field("txtopt103");
    focusField(failing);
    failing->setText(QStringLiteral("abc"));
    if (how == QLatin1String("escape"))
        QTest::keyClick(failing, Qt::Key_Escape);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    else
        dialog_->close();

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(boxes_->seen.empty());
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(settings_.spinsPerHour, 350);
    QVERIFY(settings_.soundOn);
}

void OptionDialogSaveTest::restoreThenCancelSavesNothing() {
    settings_ = {500, false, 200, 50, 40, 450, 3000, -5, 2, 1.5f, 4000};
    open();
    QTest::mouseClick(control("cmdDefault"), Qt::LeftButton);
    const std::pair<const char*, const char*> restored[] = {
        {"txtopt101", "315.5"}, {"txtopt102", "67.1"}, {"txtopt103", "24"},
        {"txtopt104", "350"},   {"txtopt105", "2100"}, {"txtopt107", "1"},
        {"txtopt201", "4"},     {"txtopt202", "2.5"},  {"txtopt203", "2000"},
    };
    for (const auto& [name, text] : restored)
        QCOMPARE(field(name)->text(), QString::fromLatin1(text));
    QCOMPARE(control<QScrollBar>("scrSpeed")->value(), 200);
    QVERIFY(control<QCheckBox>("chkSound")->isChecked());

    QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.spinsPer1000Yen, 40);
    QCOMPARE(settings_.spinInterval, 500);
    QVERIFY(!settings_.soundOn);
    QCOMPARE(resets_, 0);
    QVERIFY(boxes_->seen.empty());
}

void OptionDialogSaveTest::restoreThenOkSavesTheRestoreValues() {
    settings_ = {500, false, 200, 50, 40, 450, 3000, -5, 2, 1.5f, 4000};
    open();
    QTest::mouseClick(control("cmdDefault"), Qt::LeftButton);
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QVERIFY(boxes_->seen.empty());
    const std::pair<const char*, const char*> saved[] = {
        {"Opt001", "200"}, {"Opt002", "True"}, {"Opt101", "315.5"}, {"Opt102", "67.1"},
        {"Opt103", "24"},  {"Opt104", "350"},  {"Opt105", "2100"},  {"Opt107", "1"},
        {"Opt201", "4"},   {"Opt202", "2.5"},  {"Opt203", "2000"},
    };
    for (const auto& [key, text] : saved)
        QCOMPARE(store_.get(key), std::string(text));
    QCOMPARE(store_.writes.size(), std::size_t{11});
    QCOMPARE(settings_.spinsPer1000Yen, 24);
    QCOMPARE(settings_.kakuhenBallsPerSpin, 1);
    QCOMPARE(settings_.sellPrice, 2.5f);
    QCOMPARE(resets_, 1);
}

void OptionDialogSaveTest::okSavesTheWholeNumberShownAfterTheCheck() {
    open();
    QLineEdit* spins = field("txtopt103");
    focusField(spins);
    spins->setText(QStringLiteral("24.7"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(spins->text(), QStringLiteral("24"));
    QCOMPARE(store_.get("Opt103"), std::string("24"));
    QCOMPARE(settings_.spinsPer1000Yen, 24);
    QVERIFY(!dialog_->isVisible());
}

void OptionDialogSaveTest::okStoresSavesThenResetsThePlay() {
    open();
    const std::pair<const char*, const char*> edits[] = {
        {"txtopt101", "250"}, {"txtopt102", "40.5"}, {"txtopt103", "30"},
        {"txtopt104", "400"}, {"txtopt105", "1500"}, {"txtopt107", "-4"},
        {"txtopt201", "2.5"}, {"txtopt202", "2.2"},  {"txtopt203", "3000"},
    };
    for (const auto& [name, text] : edits)
        field(name)->setText(QString::fromLatin1(text));
    control<QScrollBar>("scrSpeed")->setValue(50);
    control<QCheckBox>("chkSound")->setChecked(false);
    std::string savedWhenReset;
    onReset_ = [&] { savedWhenReset = store_.get("Opt104") + " " + store_.get("Opt001"); };
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    const SettingsRecord expected{50, false, 250, 40.5f, 30, 400, 1500, -4, 2.5f, 2.2f, 3000};
    QCOMPARE(settings_.spinInterval, expected.spinInterval);
    QCOMPARE(settings_.soundOn, expected.soundOn);
    QCOMPARE(settings_.normalOdds, expected.normalOdds);
    QCOMPARE(settings_.kakuhenOdds, expected.kakuhenOdds);
    QCOMPARE(settings_.spinsPer1000Yen, expected.spinsPer1000Yen);
    QCOMPARE(settings_.spinsPerHour, expected.spinsPerHour);
    QCOMPARE(settings_.payoutBalls, expected.payoutBalls);
    QCOMPARE(settings_.kakuhenBallsPerSpin, expected.kakuhenBallsPerSpin);
    QCOMPARE(settings_.buyPrice, expected.buyPrice);
    QCOMPARE(settings_.sellPrice, expected.sellPrice);
    QCOMPARE(settings_.ballsPerBox, expected.ballsPerBox);
    QCOMPARE(resets_, 1);
    QCOMPARE(savedWhenReset, std::string("400 50"));
    QCOMPARE(store_.get("Opt002"), std::string("False"));
    QCOMPARE(store_.get("Opt202"), std::string("2.2"));
    QVERIFY(!dialog_->isVisible());
}

void OptionDialogSaveTest::okWhileTheFocusedFieldFails_data() {
    QTest::addColumn<QString>("press");
    QTest::newRow("mouse click") << "mouse";
    QTest::newRow("click from code") << "code";
    QTest::newRow("space sent to the button") << "space";
}

void OptionDialogSaveTest::okWhileTheFocusedFieldFails() {
    QFETCH(QString, press);
    open();
    QLineEdit* failing = field("txtopt101");
    failing->setText(QStringLiteral("501"));
    auto* ok = control<QPushButton>("cmdOK");
    if (press == QLatin1String("mouse"))
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (press == QLatin1String("code"))
        ok->click();
    else
        QTest::keyClick(ok, Qt::Key_Space);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("100", "500"));
    QVERIFY(dialog_->isVisible());
    QCOMPARE(QApplication::focusWidget(), failing);
    QVERIFY(store_.writes.empty());
    QCOMPARE(resets_, 0);
    QCOMPARE(settings_.normalOdds, 315.5f);
}

void OptionDialogSaveTest::okRefusesATextThatReachedItUnchecked_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("no number") << "abc";
    QTest::newRow("beyond 16 bits") << "40000";
    QTest::newRow("no play can run with it") << "0";
}

void OptionDialogSaveTest::okRefusesATextThatReachedItUnchecked() {
    QFETCH(QString, text);
    open();
    field("txtopt104")->setText(QStringLiteral("400"));
    QLineEdit* unchecked = field("txtopt203");
    focusField(unchecked);
    unchecked->setText(text);
    QTest::keyClick(unchecked, Qt::Key_Tab); // 203 -> 101 checks and fails
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    boxes_->seen.clear();

    auto* restore = control("cmdDefault");
    QTest::mousePress(restore, Qt::LeftButton);
    QTest::mouseRelease(restore, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notANumber);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(QApplication::focusWidget(), unchecked);
    QCOMPARE(unchecked->text(), text);
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.spinsPerHour, 350); // nothing assigned, not even the fields before it
    QCOMPARE(resets_, 0);
}

void OptionDialogSaveTest::okSavesUnvisitedOutOfRangeValuesUnchanged() {
    store_.set("Opt102", "150");
    store_.set("Opt203", "9000");
    quilbo::loadSettings(settings_, store_);
    open();
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);
    QVERIFY(boxes_->seen.empty());
    QCOMPARE(store_.get("Opt102"), std::string("150"));
    QCOMPARE(store_.get("Opt203"), std::string("9000"));
}

// A stored sell price of 150 yen fits the first-run payout over the longest live play, but
// not the largest payout the field takes.
void OptionDialogSaveTest::okRefusesAMachineWhoseLongPlayCannotBeCounted() {
    store_.set("Opt202", "150");
    quilbo::loadSettings(settings_, store_);
    const SettingsRecord before = settings_;
    open();
    QLineEdit* payout = field("txtopt105");
    focusField(payout);
    payout->setText(QStringLiteral("5000"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, unfitMachine);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().focusBehind, QStringLiteral("txtopt202"));
    QVERIFY(dialog_->isVisible());
    QVERIFY(store_.writes.empty());
    QCOMPARE(settings_.payoutBalls, before.payoutBalls);
    QCOMPARE(resets_, 0);

    boxes_->seen.clear();
    QTest::keyClick(field("txtopt202"), Qt::Key_Tab);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, rangeMessage("1", "10"));
}

void OptionDialogSaveTest::refusingStoreIsReported_data() {
    QTest::addColumn<bool>("refuseWrites");
    QTest::newRow("writes refused") << true;
    QTest::newRow("commit refused") << false;
}

void OptionDialogSaveTest::refusingStoreIsReported() {
    QFETCH(bool, refuseWrites);
    store_.refuseWrites = refuseWrites;
    store_.refuseCommit = !refuseWrites;
    open();
    field("txtopt101")->setText(QStringLiteral("300"));
    QTest::mouseClick(control("cmdOK"), Qt::LeftButton);

    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, notSaved);
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().icon, QMessageBox::Warning);
    QVERIFY(boxes_->seen.front().okButtonOnly);
    QCOMPARE(settings_.normalOdds, 300.0f);
    QCOMPARE(resets_, 1);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(store_.values.empty());
}

QTEST_MAIN(OptionDialogSaveTest)
#include "optiondialog_save_test.moc"
