#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include "analysis/checkpoints.h"
#include "analysis/textreport.h"
#include "fakes/csvreader.h"
#include "fakes/manualtime.h"
#include "fakes/messageboxanswerer.h"
#include "text/numbertext.h"
#include "ui/analysis/analysischart.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/widgets/numberfield.h"

using quilbo::AnalysisReport;
using quilbo::AnalysisWindow;
using quilbo::testing::ManualTime;
using quilbo::testing::ManualTimer;
using quilbo::testing::MessageBoxAnswerer;

namespace {

constexpr std::uint64_t seed = 4242;

// Where Qt would keep any settings of its own, made before the application starts.
QTemporaryDir& configHome() {
    static QTemporaryDir folder;
    return folder;
}
const bool configHomeSet = qputenv("XDG_CONFIG_HOME", configHome().path().toLocal8Bit());

QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (each.hasNext())
        files << each.next();
    return files;
}

// Fills in the next save dialog with `path` and accepts it.
void answerSaveDialogWith(const QString& path) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(10);
}

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The report's text without its second line, which holds the threads and the seconds.
QStringList withoutRunLine(const QString& report) {
    QStringList lines = report.split(QLatin1Char('\n'));
    lines.removeAt(1);
    return lines;
}

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithEightHoursAndTenThousandPlays();
    void reportsWhatADirectRunWithTheSameSeedReports();
    void readsTheOptionsWhenARunStarts();
    void canBeCancelledMidRunAndShowsThePlaysDone();
    void closingTheWindowStopsTheRun();
    void theProgressBarGroupsItsDigits();
    void staysResponsiveWhileTheWorkersPlay();
    void badHoursOrPlaysBringTheWarningAndKeepTheFocus_data();
    void badHoursOrPlaysBringTheWarningAndKeepTheFocus();
    void limitsAndWholePlaysPass_data();
    void limitsAndWholePlaysPass();
    void startWithABadFieldWarnsAndDoesNotRun();
    void aPlayTooLongForTheOptionsIsRefused();
    void chartsAreSavedAsPictures();
    void everyFigureStandsUnderTheHeadingOfItsKind();
    void oldResultsAreMarkedFromTheStartOfARunAndAfterTheOptionsChange();
    void beforeTheFirstRunItSaysWhatToDo();
    void atItsSmallestSizeEverythingFits();
    void tabLeavesTheTableAndEnterStartsTheRun();
    void everyControlHasANameOfItsOwn();
    void aFailedPictureSaveKeepsTheOldFile();
    void theTableIsSavedAsCsvAndTheDialogKeepsNoFile();
    void oneWordForPlayAndOneExplanationOfThePlusMinus();

private:
    template <class T = QWidget> T* control(const char* name) const;
    quilbo::NumberField* field(const char* name) const {
        return control<quilbo::NumberField>(name);
    }
    void open();
    void selectAllOf(quilbo::NumberField* target);
    void fill(const char* hours, const char* plays);
    void runToTheEnd();
    void startLongRun();
    ManualTimer* pollTimer() const;
    int pollOnce();
    QString tableValue(const QString& label) const;
    int tableRow(const QString& label) const;
    QStringList allTexts() const;

    ManualTime time_;
    quilbo::SettingsRecord settings_;
    std::unique_ptr<MessageBoxAnswerer> boxes_;
    std::unique_ptr<AnalysisWindow> window_;
};

void AnalysisWindowTest::init() {
    settings_ = quilbo::SettingsRecord();
    boxes_ = std::make_unique<MessageBoxAnswerer>();
    open();
}

void AnalysisWindowTest::cleanup() {
    window_.reset();
    boxes_.reset();
}

template <class T> T* AnalysisWindowTest::control(const char* name) const {
    T* found = window_->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void AnalysisWindowTest::open() {
    window_ = std::make_unique<AnalysisWindow>(settings_, nullptr, time_);
    window_->setFixedSeed(seed);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// A click into a field that already has the focus puts the cursor where it lands.
void AnalysisWindowTest::selectAllOf(quilbo::NumberField* target) {
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
}

void AnalysisWindowTest::fill(const char* hours, const char* plays) {
    field("txtHours")->setText(QString::fromLatin1(hours));
    field("txtPlays")->setText(QString::fromLatin1(plays));
}

void AnalysisWindowTest::runToTheEnd() {
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QVERIFY(window_->isRunning());
    QVERIFY(finished.wait(30'000));
    QVERIFY(!window_->isRunning());
    QVERIFY(window_->report().has_value());
}

// A run far too long to end during a test, once its workers have played.
void AnalysisWindowTest::startLongRun() {
    fill("10000", "1000000");
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QVERIFY(window_->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(pollOnce() > 0, 30'000);
}

ManualTimer* AnalysisWindowTest::pollTimer() const {
    ManualTimer* timer = time_.timer("pollTimer");
    if (!timer)
        qFatal("no poll timer");
    return timer;
}

// The plays done that the bar shows after the window's next look at the run.
int AnalysisWindowTest::pollOnce() {
    time_.advance(pollTimer()->interval());
    return control<QProgressBar>("prgProgress")->value();
}

QString AnalysisWindowTest::tableValue(const QString& label) const {
    const auto* table = control<QTableWidget>("tblResults");
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == label && table->item(row, 1))
            return table->item(row, 1)->text();
    return QStringLiteral("<no row %1>").arg(label);
}

int AnalysisWindowTest::tableRow(const QString& label) const {
    const auto* table = control<QTableWidget>("tblResults");
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0) && table->item(row, 0)->text() == label)
            return row;
    return -1;
}

// Every text the window shows: its labels, buttons, fields, table cells and heads.
QStringList AnalysisWindowTest::allTexts() const {
    QStringList texts{window_->windowTitle()};
    for (const QLabel* label : window_->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QWidget* widget : window_->findChildren<QWidget*>())
        texts << widget->toolTip();
    texts << control<QProgressBar>("prgProgress")->format();
    const auto* table = control<QTableWidget>("tblResults");
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column))
                texts << table->item(row, column)->text();
    return texts;
}

void AnalysisWindowTest::startsWithEightHoursAndTenThousandPlays() {
    QCOMPARE(window_->objectName(), QStringLiteral("frmSimulation"));
    QCOMPARE(window_->windowTitle(), text(u8"収支シミュレーション"));
    QVERIFY(window_->windowFlags().testFlag(Qt::Window));
    QCOMPARE(field("txtHours")->text(), QStringLiteral("8"));
    QCOMPARE(field("txtPlays")->text(), QStringLiteral("10000"));
    QVERIFY(control("cmdStart")->isEnabled());
    for (const char* idle : {"cmdCancel", "cmdCopy", "cmdSaveHistogram", "cmdSaveSpread"})
        QVERIFY2(!control(idle)->isEnabled(), idle);
    QVERIFY(!window_->report());
}

void AnalysisWindowTest::reportsWhatADirectRunWithTheSameSeedReports() {
    fill("2.5", "300");
    runToTheEnd();
    const AnalysisReport& shown = *window_->report();

    quilbo::AnalysisSetup setup;
    setup.hours = 2.5;
    setup.plays = 300;
    setup.spinsPerPlay = 875;
    quilbo::RunRequest request = quilbo::runRequest(setup, seed, 1);
    request.checkpointSpins = quilbo::checkpointSpins(875, 350);
    const AnalysisReport direct =
        quilbo::analysisReport(setup, request, quilbo::runPlays(request), 0);

    QVERIFY(shown.complete);
    QCOMPARE(shown.seed, seed);
    QCOMPARE(shown.simulated.balance.plays, 300);
    QCOMPARE(shown.simulated.balance.percentiles, direct.simulated.balance.percentiles);
    QCOMPARE(shown.simulated.balance.mean.value, direct.simulated.balance.mean.value);
    QCOMPARE(shown.simulated.hitsPerPlay.value, direct.simulated.hitsPerPlay.value);
    QCOMPARE(shown.simulated.closedChains, direct.simulated.closedChains);
    QCOMPARE(shown.spread.points.size(), std::size_t{3}); // 1 and 2 hours, and the end
    for (std::size_t i = 0; i < shown.spread.points.size(); ++i)
        QCOMPARE(shown.spread.points[i].percentiles, direct.spread.points[i].percentiles);

    QCOMPARE(tableValue(text(u8"中央値")),
             QString::fromStdString(quilbo::groupDigits(
                 quilbo::formatNumber(direct.simulated.balance.percentiles[2]))));
    QCOMPARE(control<QProgressBar>("prgProgress")->value(), 300);
    QVERIFY(control<QLabel>("lblBorder")->text().contains(text(u8"千円あたり 19.72 回転")));
    for (const char* ready : {"cmdStart", "cmdCopy", "cmdSaveHistogram", "cmdSaveSpread"})
        QVERIFY2(control(ready)->isEnabled(), ready);

    QTest::mouseClick(control("cmdCopy"), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(text(u8"収支の推移 (円)")));
    QCOMPARE(withoutRunLine(copied),
             withoutRunLine(QString::fromStdString(quilbo::textReport(direct))));
}

void AnalysisWindowTest::readsTheOptionsWhenARunStarts() {
    fill("1", "50");
    settings_.normalOdds = 100.0f;
    settings_.spinsPerHour = 200;
    runToTheEnd();
    const AnalysisReport& shown = *window_->report();
    QCOMPARE(shown.setup.settings.normalOdds, 100.0f);
    QCOMPARE(shown.setup.spinsPerPlay, 200);
    const auto* table = control<QTableWidget>("tblResults");
    bool found = false;
    for (int row = 0; row < table->rowCount(); ++row)
        found |= table->item(row, 0) && table->item(row, 0)->text() == text(u8"当たり率 通常時") &&
                 table->item(row, 2)->text() == QStringLiteral("1/100.0");
    QVERIFY(found);
}

void AnalysisWindowTest::canBeCancelledMidRunAndShowsThePlaysDone() {
    startLongRun();
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    QVERIFY(control("cmdCancel")->isEnabled());
    QVERIFY(!control("cmdStart")->isEnabled());
    QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
    QVERIFY(finished.wait(30'000));

    const AnalysisReport& shown = *window_->report();
    QVERIFY(!shown.complete);
    const std::int64_t done = shown.simulated.balance.plays;
    QVERIFY(done > 0);
    QVERIFY(done < 1'000'000);
    QVERIFY(
        control<QLabel>("lblStatus")
            ->text()
            .contains(QString::fromUtf8(u8"中断: 1,000,000 遊戯のうち %1 遊戯の結果です")
                          .arg(QString::fromStdString(quilbo::groupDigits(std::to_string(done))))));
    QVERIFY(control("cmdStart")->isEnabled());
    QVERIFY(!control("cmdCancel")->isEnabled());
}

void AnalysisWindowTest::closingTheWindowStopsTheRun() {
    startLongRun();
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    window_->close();
    QVERIFY(finished.wait(30'000));
    QVERIFY(!window_->report()->complete);
}

void AnalysisWindowTest::theProgressBarGroupsItsDigits() {
    startLongRun();
    auto* progress = control<QProgressBar>("prgProgress");
    QVERIFY2(progress->text().endsWith(text(u8" / 1,000,000 遊戯")), qPrintable(progress->text()));
    QString done = progress->text().section(QLatin1Char(' '), 0, 0);
    QVERIFY2(done.remove(QLatin1Char(',')).toInt() > 0, qPrintable(progress->text()));
    window_->cancelRun();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->isRunning(), 30'000);
}

// The window only looks at the workers: each of its ticks comes back at once, the run going
// on, with the plays done so far on the bar.
void AnalysisWindowTest::staysResponsiveWhileTheWorkersPlay() {
    startLongRun();
    const ManualTimer* poll = pollTimer();
    QVERIFY(poll->isActive());
    const auto* progress = control<QProgressBar>("prgProgress");
    const int before = progress->value();
    const int ticks = poll->ticks();
    time_.advance(10 * poll->interval());
    QCOMPARE(poll->ticks(), ticks + 10);
    QVERIFY(window_->isRunning());
    QVERIFY(progress->value() >= before);
    QCOMPARE(progress->text(),
             QString::fromStdString(quilbo::groupDigits(std::to_string(progress->value()))) +
                 text(u8" / 1,000,000 遊戯"));
    // A loaded machine may take a while over the next batch; the window must not.
    QTRY_VERIFY_WITH_TIMEOUT(pollOnce() > before, 20'000);
    QVERIFY(window_->isRunning());
    window_->cancelRun();
    QTRY_VERIFY_WITH_TIMEOUT(!window_->isRunning(), 30'000);
    QVERIFY(!poll->isActive());
}

void AnalysisWindowTest::badHoursOrPlaysBringTheWarningAndKeepTheFocus_data() {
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

void AnalysisWindowTest::badHoursOrPlaysBringTheWarningAndKeepTheFocus() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    quilbo::NumberField* target = field(name.toLatin1().constData());
    selectAllOf(target);
    QTest::keyClicks(target, typed);
    if (typed.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClick(target, Qt::Key_Tab);
    QTRY_COMPARE(boxes_->seen.size(), std::size_t{1});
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

void AnalysisWindowTest::limitsAndWholePlaysPass_data() {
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

void AnalysisWindowTest::limitsAndWholePlaysPass() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    quilbo::NumberField* target = field(name.toLatin1().constData());
    selectAllOf(target);
    QTest::keyClicks(target, typed);
    QTest::keyClick(target, Qt::Key_Tab);
    QTest::qWait(30);
    QVERIFY(boxes_->seen.empty());
    QVERIFY(QApplication::focusWidget() != target);
    QCOMPARE(target->text(), kept);
}

void AnalysisWindowTest::startWithABadFieldWarnsAndDoesNotRun() {
    quilbo::NumberField* plays = field("txtPlays");
    selectAllOf(plays);
    QTest::keyClicks(plays, QStringLiteral("2000000"));
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QTRY_COMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().text, text(u8"1以上1000000以下の数値を入力して下さい"));
    QTRY_COMPARE(QApplication::focusWidget(), plays);
    QVERIFY(!window_->isRunning());
    window_->startRun(); // as a key or a script would press it
    QTRY_COMPARE(boxes_->seen.size(), std::size_t{2});
    QVERIFY(!window_->isRunning());
}

// Options from the store are taken unchecked, so a stored rate of play can make a play
// longer than the analysis takes.
void AnalysisWindowTest::aPlayTooLongForTheOptionsIsRefused() {
    settings_.spinsPerHour = 32000;
    fill("10000", "10");
    QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
    QTRY_COMPARE(boxes_->seen.size(), std::size_t{1});
    QCOMPARE(boxes_->seen.front().title, QStringLiteral("Quilbo"));
    QCOMPARE(boxes_->seen.front().text,
             text(u8"遊戯時間が長すぎるため、この設定では分析できません"));
    QTRY_COMPARE(QApplication::focusWidget(), field("txtHours"));
    QVERIFY(!window_->isRunning());
}

void AnalysisWindowTest::chartsAreSavedAsPictures() {
    fill("8", "2000");
    runToTheEnd();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"picHistogram", "picSpread"}) {
        const QString path = folder.filePath(QString::fromLatin1(name) + ".png");
        QVERIFY(control<quilbo::AnalysisChart>(name)->savePicture(path));
        QImage saved(path);
        QVERIFY2(!saved.isNull(), name);
        QCOMPARE(saved.size(), quilbo::AnalysisChart::pictureSize * 2);
        // Bars or bands: some pixels are coloured, not only black, grey and white.
        int coloured = 0;
        for (int y = 0; y < saved.height(); y += 4)
            for (int x = 0; x < saved.width(); x += 4) {
                const QColor pixel = saved.pixelColor(x, y);
                coloured += pixel.saturation() > 60 ? 1 : 0;
            }
        QVERIFY2(coloured > 1000, qPrintable(QStringLiteral("%1: %2").arg(name).arg(coloured)));
        QVERIFY(!control<quilbo::AnalysisChart>(name)->savePicture(
            folder.filePath(QStringLiteral("no such folder/picture.png"))));
    }
}

void AnalysisWindowTest::everyFigureStandsUnderTheHeadingOfItsKind() {
    fill("1", "200");
    runToTheEnd();
    const auto* table = control<QTableWidget>("tblResults");
    // The model's figures alone, under 理論値.
    for (const char* exactOnly : {u8"通常時に 500 回転ハマる確率", u8"当たり回数", u8"差玉 (個)",
                                  u8"長期の1回転あたり差玉 (個)"}) {
        const int row = tableRow(text(exactOnly));
        QVERIFY2(row >= 0, exactOnly);
        QVERIFY2(table->item(row, 1)->text().isEmpty(), exactOnly);
        QVERIFY2(!table->item(row, 2)->text().isEmpty(), exactOnly);
    }
    QCOMPARE(table->item(tableRow(text(u8"通常時に 500 回転ハマる確率")), 2)->text(),
             QStringLiteral("20.448%"));
    // A setting with its note spans both value columns.
    const int odds = tableRow(text(u8"通常時当たり確率"));
    QVERIFY(odds >= 0);
    QCOMPARE(table->columnSpan(odds, 1), 2);
    QCOMPARE(table->item(odds, 1)->text(), text(u8"1/315.5 (抽選は 1/315.5)"));
    QCOMPARE(tableValue(text(u8"当たり時出玉数")), text(u8"2,100 個"));
    // Simulated and exact with as many decimals; money grouped.
    QCOMPARE(table->item(tableRow(text(u8"2 連")), 2)->text(), QStringLiteral("50.00%"));
    QVERIFY(tableValue(text(u8"3 連"))
                .contains(QRegularExpression(
                    QStringLiteral("^\\d+\\.\\d\\d% \\x{00b1} \\d+\\.\\d\\d%$"))));
    QVERIFY(
        tableValue(text(u8"最低")).contains(QRegularExpression(QStringLiteral("^-\\d+,\\d{3}$"))));
}

void AnalysisWindowTest::oneWordForPlayAndOneExplanationOfThePlusMinus() {
    fill("1", "200");
    runToTheEnd();
    const QStringList texts = allTexts();
    for (const QString& each : texts)
        QVERIFY2(!each.contains(text(u8"遊技")), qPrintable(each));
    QCOMPARE(texts.filter(text(u8"標準誤差")).size(), 1);
    QCOMPARE(control<QTableWidget>("tblResults")->horizontalHeaderItem(1)->text(),
             text(u8"シミュレーション (± 標準誤差)"));
    QVERIFY(control<QLabel>("lblStatus")
                ->text()
                .startsWith(text(u8"200 遊戯 × 1 時間 (1遊戯 350 回転)")));
    QVERIFY(control<QLabel>("lblBorder")->text().endsWith(text(u8"千円あたり回転数：22 回転")));
}

void AnalysisWindowTest::oldResultsAreMarkedFromTheStartOfARunAndAfterTheOptionsChange() {
    auto* status = control<QLabel>("lblStatus");
    auto* results = control<QStackedWidget>("stackResults");
    fill("1", "100");
    runToTheEnd();
    QVERIFY(!window_->showsOldResults());
    QVERIFY(!results->graphicsEffect()->isEnabled());
    const QString shown = status->text();

    startLongRun();
    QVERIFY(window_->showsOldResults());
    QCOMPARE(status->text(), text(u8"前回の結果です (新しい結果を計算中)\n") + shown);
    QVERIFY(results->graphicsEffect()->isEnabled());
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    window_->cancelRun();
    QVERIFY(finished.wait(30'000));
    QVERIFY(!window_->showsOldResults());
    QVERIFY(!results->graphicsEffect()->isEnabled());

    // The speed and the sound leave the machine as it was.
    settings_.spinInterval = 5;
    settings_.soundOn = false;
    window_->settingsChanged();
    QVERIFY(!window_->showsOldResults());
    settings_.sellPrice = 2.5f;
    window_->settingsChanged();
    QVERIFY(window_->showsOldResults());
    QVERIFY(status->text().startsWith(text(u8"前回の結果です (オプションが変わりました")));
    QVERIFY(results->graphicsEffect()->isEnabled());
}

void AnalysisWindowTest::beforeTheFirstRunItSaysWhatToDo() {
    auto* results = control<QStackedWidget>("stackResults");
    auto* advice = control<QLabel>("lblGuide");
    QCOMPARE(results->currentWidget(), advice);
    QVERIFY(advice->text().contains(text(u8"「開始」を押すと")));
    startLongRun();
    QCOMPARE(results->currentWidget(), advice);
    QCOMPARE(advice->text(), text(u8"シミュレーション中です…"));
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    window_->cancelRun();
    QVERIFY(finished.wait(30'000));
    QCOMPARE(results->currentWidget(), control("splitResults"));
}

void AnalysisWindowTest::atItsSmallestSizeEverythingFits() {
    const auto shrink = [this] {
        window_->resize(1, 1);
        QTRY_COMPARE(window_->size(), window_->minimumSize());
    };
    shrink();
    auto* progress = control<QProgressBar>("prgProgress");
    const QString longest = QStringLiteral("1,000,000 / 1,000,000 ") + text(u8"遊戯");
    QVERIFY(progress->width() > progress->fontMetrics().horizontalAdvance(longest));
    for (const char* name : {"lblHours", "lblPlays", "cmdStart", "cmdCancel", "cmdCopy",
                             "cmdSaveCsv", "cmdSaveHistogram", "cmdSaveSpread"})
        QVERIFY2(control(name)->width() >= control(name)->sizeHint().width(), name);

    fill("2.5", "300");
    runToTheEnd();
    shrink();
    auto* table = control<QTableWidget>("tblResults");
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    for (const char* name : {"lblStatus", "lblBorder"})
        QVERIFY2(control(name)->width() >= control(name)->sizeHint().width(), name);
    for (const char* name : {"picHistogram", "picSpread"})
        QVERIFY2(control(name)->width() >= control(name)->minimumWidth() &&
                     control(name)->height() >= control(name)->minimumHeight(),
                 name);
}

void AnalysisWindowTest::tabLeavesTheTableAndEnterStartsTheRun() {
    for (const QPushButton* button : window_->findChildren<QPushButton*>())
        QVERIFY2(button->text().contains(QLatin1Char('&')), qPrintable(button->objectName()));

    quilbo::NumberField* plays = field("txtPlays");
    field("txtHours")->setText(QStringLiteral("1"));
    selectAllOf(plays);
    QTest::keyClicks(plays, QStringLiteral("100"));
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    QTest::keyClick(plays, Qt::Key_Return);
    QVERIFY(finished.wait(30'000));
    QCOMPARE(window_->report()->setup.plays, 100);

    auto* table = control<QTableWidget>("tblResults");
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != table);
}

void AnalysisWindowTest::everyControlHasANameOfItsOwn() {
    QCOMPARE(accessibleName(field("txtHours")), text(u8"遊戯時間 (H)"));
    QCOMPARE(accessibleName(field("txtPlays")), text(u8"遊戯回数 (回)"));
    QStringList names;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        const bool takesFocus =
            widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window_.get());
        if (!takesFocus && !qobject_cast<quilbo::AnalysisChart*>(widget) &&
            !qobject_cast<QProgressBar*>(widget))
            continue;
        if (qobject_cast<QScrollBar*>(widget) ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = accessibleName(widget);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        names << name;
    }
    QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
}

// A file larger than a process may write stands for a full disk.
void AnalysisWindowTest::aFailedPictureSaveKeepsTheOldFile() {
    fill("1", "300");
    runToTheEnd();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bunpu.png"));
    auto* chart = control<quilbo::AnalysisChart>("picHistogram");
    QVERIFY(chart->savePicture(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    QVERIFY(before.size() > 8192);

#ifdef Q_OS_WIN
    QSKIP("the file size limit that stands for a full disk is POSIX's");
#else
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    limit.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = chart->savePicture(path);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1); // no partial file left
#endif
}

void AnalysisWindowTest::theTableIsSavedAsCsvAndTheDialogKeepsNoFile() {
    QVERIFY(configHomeSet);
    fill("1", "300");
    runToTheEnd();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kekka.csv"));
    answerSaveDialogWith(path);
    QTest::mouseClick(control("cmdSaveCsv"), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(boxes_->seen.empty());

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const auto rows = quilbo::testing::readCsv(bytes.mid(3).toStdString());
    QVERIFY(rows.size() > 20);
    QCOMPARE(QString::fromStdString(rows[0][1]), text(u8"シミュレーション"));
    const std::string median =
        quilbo::formatNumber(window_->report()->simulated.balance.percentiles[2]);
    bool found = false;
    for (const auto& row : rows)
        found |= row.size() >= 2 && row[0] == u8"中央値" && row[1] == median;
    QVERIFY(found);

    // Qt's file dialog would keep its history in QtProject.conf.
    QCOMPARE(filesUnder(configHome().path()), QStringList());
}

QTEST_MAIN(AnalysisWindowTest)
#include "analysiswindow_test.moc"
