// The hours and plays fields: the values that pass, the warnings, and a start refused for a
// bad field or a play too long for the options.

#include "analysiswindowrig.h"

using namespace quilbo;
using namespace quilbo::testing;

class AnalysisWindowFieldsTest : public QObject, AnalysisWindowRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void badHoursOrPlaysBringTheWarningAndKeepTheFocus_data();
    void badHoursOrPlaysBringTheWarningAndKeepTheFocus();
    void limitsAndWholePlaysPass_data();
    void limitsAndWholePlaysPass();
    void startWithABadFieldWarnsAndDoesNotRun();
    void aPlayTooLongForTheOptionsIsRefused();
};

void AnalysisWindowFieldsTest::badHoursOrPlaysBringTheWarningAndKeepTheFocus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString hours = text(u8"1以上10000以下の数値を入力して下さい");
    const QString plays = text(u8"1以上1000000以下の数値を入力して下さい");
    const QString notANumber = text(u8"数値を入力して下さい");
    QTest::newRow("no hours") << "txtHours"
                              << "0" << hours;
    QTest::newRow("under an hour") << "txtHours"
                                   << "0.99" << hours;
    QTest::newRow("too many hours") << "txtHours"
                                    << "10000.5" << hours;
    QTest::newRow("negative hours") << "txtHours"
                                    << "-8" << hours;
    QTest::newRow("hours not a number") << "txtHours"
                                        << "abc" << notANumber;
    QTest::newRow("no plays") << "txtPlays"
                              << "0" << plays;
    QTest::newRow("half a play") << "txtPlays"
                                 << "0.5" << plays;
    QTest::newRow("too many plays") << "txtPlays"
                                    << "1000001" << plays;
    QTest::newRow("plays empty") << "txtPlays"
                                 << "" << notANumber;
    QTest::newRow("plays blank") << "txtPlays"
                                 << "  " << notANumber;
}

void AnalysisWindowFieldsTest::badHoursOrPlaysBringTheWarningAndKeepTheFocus() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    quilbo::NumberField* target = field(name.toLatin1().constData());
    selectAllOf(target);
    QTest::keyClicks(target, typed);
    if (typed.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClick(target, Qt::Key_Tab);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    const MessageBoxAnswerer::Seen& box = boxes_->seen.front();
    QCOMPARE(box.title, QStringLiteral("Quilbo"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY(box.okButtonOnly);
    QCOMPARE(box.focusBehind, name);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->text(), typed);
    QVERIFY(!window_->isRunning());
}

void AnalysisWindowFieldsTest::limitsAndWholePlaysPass_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("one hour") << "txtHours"
                              << "1"
                              << "1";
    QTest::newRow("the most hours") << "txtHours"
                                    << "10000"
                                    << "10000";
    QTest::newRow("part of an hour") << "txtHours"
                                     << "2.5"
                                     << "2.5";
    QTest::newRow("one play") << "txtPlays"
                              << "1"
                              << "1";
    QTest::newRow("the most plays") << "txtPlays"
                                    << "1000000"
                                    << "1000000";
    QTest::newRow("plays cut to whole") << "txtPlays"
                                        << "24.7"
                                        << "24";
    QTest::newRow("a leading zero") << "txtPlays"
                                    << "050"
                                    << "50";
}

void AnalysisWindowFieldsTest::limitsAndWholePlaysPass() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    quilbo::NumberField* target = field(name.toLatin1().constData());
    selectAllOf(target);
    QTest::keyClicks(target, typed);
    QTest::keyClick(target, Qt::Key_Tab);
    QCoreApplication::processEvents(); // a warning shown later would come now
    QVERIFY(boxes_->seen.empty());
    QVERIFY(QApplication::focusWidget() != target);
    QCOMPARE(target->text(), kept);
}

void AnalysisWindowFieldsTest::startWithABadFieldWarnsAndDoesNotRun() {
    quilbo::NumberField* plays = field("txtPlays");
    selectAllOf(plays);
    QTest::keyClicks(plays, QStringLiteral("2000000"));
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, text(u8"1以上1000000以下の数値を入力して下さい"));
    QTRY_COMPARE(QApplication::focusWidget(), plays);
    QVERIFY(!window_->isRunning());
    window_->startRun(); // as a key or a script would press it
    QCOMPARE(boxes_->seen.size(), std::size_t{2});
    QVERIFY(!window_->isRunning());
}

// Options from the store are taken unchecked, so a stored rate of play can make a play
// longer than the analysis takes.
void AnalysisWindowFieldsTest::aPlayTooLongForTheOptionsIsRefused() {
    settings_.spinsPerHour = 32000;
    fill("10000", "10");
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QCOMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().text,
             text(u8"遊戯時間が長すぎるため、この設定では分析できません"));
    QTRY_COMPARE(QApplication::focusWidget(), field("txtHours"));
    QVERIFY(!window_->isRunning());
}

QTEST_MAIN(AnalysisWindowFieldsTest)
#include "analysiswindow_fields_test.moc"
