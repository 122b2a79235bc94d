// The results: the table's figures under their headings, the window's wording, and the
// charts and the table saved to files.

#include <QAbstractButton>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include "analysis/exact/exactfigures.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"
#include "analysiswindowrig.h"
#include "fakes/csvreader.h"
#include "text/numbertext.h"
#include "ui/analysis/analysischart.h"
#include "ui/chart/spinvaluechart.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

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

} // namespace

class AnalysisWindowResultsTest : public QObject, AnalysisWindowRig {
    Q_OBJECT

private slots:
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void everyFigureStandsUnderTheHeadingOfItsKind();
    void oneWordForPlayAndOneExplanationOfThePlusMinus();
    void chartsAreSavedAsPictures();
    void aFailedPictureSaveKeepsTheOldFile();
    void theTableIsSavedAsCsvAndTheDialogKeepsNoFile();
    void theStartSpinChartShowsTheMachineAnalysed();

private:
    QStringList allTexts() const;
};

// Every text the window shows: its labels, buttons, fields, table cells and heads.
QStringList AnalysisWindowResultsTest::allTexts() const {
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

void AnalysisWindowResultsTest::everyFigureStandsUnderTheHeadingOfItsKind() {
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

void AnalysisWindowResultsTest::oneWordForPlayAndOneExplanationOfThePlusMinus() {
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

void AnalysisWindowResultsTest::chartsAreSavedAsPictures() {
    fill("8", "2000");
    runToTheEnd();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"picHistogram", "picSpread"}) {
        const QString path = folder.filePath(QString::fromLatin1(name) + ".png");
        QVERIFY(control<quilbo::AnalysisChart>(name)->savePicture(path).saved());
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
        QCOMPARE(control<quilbo::AnalysisChart>(name)
                     ->savePicture(folder.filePath(QStringLiteral("no such folder/picture.png")))
                     .problem,
                 quilbo::SaveProblem::noFolder);
    }
}

// A file larger than a process may write stands for a full disk.
void AnalysisWindowResultsTest::aFailedPictureSaveKeepsTheOldFile() {
    fill("1", "300");
    runToTheEnd();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bunpu.png"));
    auto* chart = control<quilbo::AnalysisChart>("picHistogram");
    QVERIFY(chart->savePicture(path).saved());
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
    const bool written = chart->savePicture(path).saved();
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1); // no partial file left
#endif
}

void AnalysisWindowResultsTest::theTableIsSavedAsCsvAndTheDialogKeepsNoFile() {
    QVERIFY(configHomeSet);
    fill("1", "300");
    runToTheEnd();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kekka.csv"));
    answerSaveDialogWith(path);
    QTest::mouseClick(control("cmdSaveCsv"), Qt::LeftButton);
    QVERIFY(QFile::exists(path)); // the dialog was modal: the file is written on the click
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

// The options' machine has no 遊タイム: every counter of the usual range is worth the same,
// and the mouse reads that value off the chart.
void AnalysisWindowResultsTest::theStartSpinChartShowsTheMachineAnalysed() {
    fill("1", "100");
    runToTheEnd();
    auto* chart = control<SpinValueChart>("picStartSpin");
    const SpinValueFigure& figure = chart->figure();
    QCOMPARE(figure.series.size(), std::size_t{1});
    const SpinValueSeries& series = figure.series.front();
    QCOMPARE(series.name, text(u8"オプションの台"));
    QCOMPARE(series.points.size(), std::size_t{11});
    QCOMPARE(series.points.back().spin, 500);
    QVERIFY(!series.breakEven);
    QCOMPARE(figure.notes.size(), 2);

    const TableMachine machine = tableMachineFor(window_->report()->setup.settings);
    const double yen =
        exactFigures(stateMachineOf(machine), shopTermsOf(machine)).byStartSpin.yenFrom(200);
    QVERIFY(yen < -1000);
    window_->findChild<QScrollArea*>()->ensureWidgetVisible(chart, 0, 0);
    QTest::mouseMove(chart, chart->pixelOf(200, yen).toPoint());
    QCOMPARE(chart->pickedText(),
             text(u8"200回転\nオプションの台：%1円")
                 .arg(QString::fromStdString(groupDigits(formatInteger(std::llround(yen))))));
}

QTEST_MAIN(AnalysisWindowResultsTest)
#include "analysiswindow_results_test.moc"
