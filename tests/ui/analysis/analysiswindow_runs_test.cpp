// Runs: what a finished run shows against a direct one, the options a run reads, cancelling,
// the progress bar and the marks on old results.

#include <QClipboard>
#include <QGraphicsEffect>
#include <QLabel>
#include <QStackedWidget>

#include "analysis/report/textreport.h"
#include "analysis/simulate/checkpoints.h"
#include "analysiswindowrig.h"
#include "text/numbertext.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

// The report's text without its second line, which holds the threads and the seconds.
QStringList withoutRunLine(const QString& report) {
    QStringList lines = report.split(QLatin1Char('\n'));
    lines.removeAt(1);
    return lines;
}

} // namespace

class AnalysisWindowRunsTest : public QObject, AnalysisWindowRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void reportsWhatADirectRunWithTheSameSeedReports();
    void readsTheOptionsWhenARunStarts();
    void canBeCancelledMidRunAndShowsThePlaysDone();
    void closingTheWindowStopsTheRun();
    void theProgressBarGroupsItsDigits();
    void staysResponsiveWhileTheWorkersPlay();
    void oldResultsAreMarkedFromTheStartOfARunAndAfterTheOptionsChange();
    void beforeTheFirstRunItSaysWhatToDo();
};

void AnalysisWindowRunsTest::reportsWhatADirectRunWithTheSameSeedReports() {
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

void AnalysisWindowRunsTest::readsTheOptionsWhenARunStarts() {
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

void AnalysisWindowRunsTest::canBeCancelledMidRunAndShowsThePlaysDone() {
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

void AnalysisWindowRunsTest::closingTheWindowStopsTheRun() {
    startLongRun();
    QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
    window_->close();
    QVERIFY(finished.wait(30'000));
    QVERIFY(!window_->report()->complete);
}

void AnalysisWindowRunsTest::theProgressBarGroupsItsDigits() {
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
void AnalysisWindowRunsTest::staysResponsiveWhileTheWorkersPlay() {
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

void AnalysisWindowRunsTest::oldResultsAreMarkedFromTheStartOfARunAndAfterTheOptionsChange() {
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

void AnalysisWindowRunsTest::beforeTheFirstRunItSaysWhatToDo() {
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

QTEST_MAIN(AnalysisWindowRunsTest)
#include "analysiswindow_runs_test.moc"
