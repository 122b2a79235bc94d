#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cmath>

#include "analysis/batch/batchrun.h"
#include "analysis/report/reportlines.h"
#include "platform/display/fonts.h"
#include "ui/analysis/analysishistogramchart.h"
#include "ui/analysis/analysisspreadchart.h"

using namespace quilbo;

namespace {

// Bins as a run of 10,000 plays of the first-run options makes them.
std::vector<BalanceBin> binsOf(std::int64_t from, std::int64_t width, int count) {
    std::vector<BalanceBin> bins;
    for (int bin = 0; bin < count; ++bin)
        bins.push_back({from + bin * width, from + (bin + 1) * width, 100});
    return bins;
}

AnalysisReport smallReport(ReportLanguage language) {
    AnalysisSetup setup;
    setup.plays = 400;
    setup.hours = 8;
    setup.spinsPerPlay = 2800;
    setup.language = language;
    const RunRequest request = runRequest(setup, 7, 2);
    return analysisReport(setup, request, runPlays(request), 0.25);
}

bool isDark(QRgb pixel) {
    return qGray(pixel) < 160;
}

} // namespace

class AnalysisChartsTest : public QObject {
    Q_OBJECT

private slots:
    // A tick inside a bin would split it; each tick stands where one bin meets the next.
    void histogramTicksStandOnTheBinsEdges_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<int>("count");
        QTest::newRow("the first-run options") << qint64{-120000} << qint64{20000} << 14;
        QTest::newRow("narrow bins") << qint64{-3000} << qint64{200} << 19;
        QTest::newRow("bins of five") << qint64{-35} << qint64{5} << 20;
        QTest::newRow("one bin") << qint64{1000} << qint64{1000} << 1;
    }
    void histogramTicksStandOnTheBinsEdges() {
        QFETCH(qint64, from);
        QFETCH(qint64, width);
        QFETCH(int, count);
        const std::vector<BalanceBin> bins = binsOf(from, width, count);
        for (int most = 2; most <= 12; ++most) {
            int inside = 0;
            for (const double tick : binEdgeTicks(bins, most)) {
                QCOMPARE(std::fmod(tick - static_cast<double>(from), static_cast<double>(width)),
                         0.0);
                inside += tick >= static_cast<double>(bins.front().from) &&
                                  tick <= static_cast<double>(bins.back().to)
                              ? 1
                              : 0;
            }
            QVERIFY(inside >= 1);
        }
    }

    void aPictureNamesItsMachineAndRun_data() {
        QTest::addColumn<ReportLanguage>("language");
        QTest::addColumn<QStringList>("note");
        QTest::newRow("Japanese")
            << ReportLanguage::japanese
            << QStringList{QString::fromUtf8(u8"通常 1/315.5、確変 1/67.1、出玉 2,100 個、"
                                             u8"確変中 1 回転 3 個、千円 22 回転、1 時間 350 回転、"
                                             u8"貸玉 4 円、交換 2.3 円"),
                           QString::fromUtf8(u8"400 遊戯 × 8 時間、シード 7")};
        QTest::newRow("English")
            << ReportLanguage::english
            << QStringList{QStringLiteral("normal 1/315.5, kakuhen 1/67.1, payout 2,100 balls, "
                                          "3 balls a kakuhen spin, 22 spins per 1000 yen, "
                                          "350 spins an hour, balls bought at 4 yen, sold at "
                                          "2.3 yen"),
                           QStringLiteral("400 plays of 8 hours, seed 7")};
    }
    void aPictureNamesItsMachineAndRun() {
        QFETCH(ReportLanguage, language);
        QFETCH(QStringList, note);
        const AnalysisReport report = smallReport(language);
        AnalysisHistogramChart histogram;
        AnalysisSpreadChart spread;
        histogram.showReport(report);
        spread.showReport(report);
        QCOMPARE(histogram.pictureNote(), note);
        QCOMPARE(spread.pictureNote(), note);
    }

    // The chart's heading names the plays its spread comes from as the axes write numbers.
    void theSpreadsHeadingGroupsItsDigits() {
        AnalysisReport report;
        report.simulated.balance.plays = 1'000'000;
        report.spread.plays = 20'000;
        QCOMPARE(QString::fromStdString(spreadHeading(report, {.groupDigits = true})),
                 QString::fromUtf8(u8"収支の推移 (円) (最初の 20,000 遊戯から)"));
        QCOMPARE(spreadHeading(report), std::string(u8"収支の推移 (円) (最初の 20000 遊戯から)"));
    }

    // The note stands in the picture's lower right corner, clear of the chart's bars.
    void theNoteStandsInTheCornerOfThePictureOnly() {
        const AnalysisReport report = smallReport(ReportLanguage::japanese);
        AnalysisHistogramChart chart;
        chart.setFont(uiFont());
        chart.showReport(report);
        chart.resize(ChartView::pictureSize);
        QFont small = chart.font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        const int noteHeight = 2 * QFontMetrics(small).height();
        // The card's frame and margin, then the two lines.
        const QRect strip(0, ChartView::pictureSize.height() - 9 - noteHeight,
                          ChartView::pictureSize.width() - 9, noteHeight);

        const QImage picture =
            chart.picture().scaled(ChartView::pictureSize).convertToFormat(QImage::Format_RGB32);
        const auto count = [&](const QImage& image, const QRect& area, auto passes) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    found += passes(image.pixel(x, y)) ? 1 : 0;
            return found;
        };
        const QRect right = strip.adjusted(strip.width() / 2, 0, 0, 0);
        const QRect left = strip.adjusted(0, 0, -strip.width() * 4 / 5, 0);
        QVERIFY(count(picture, right, isDark) > 100);
        QCOMPARE(count(picture, left, isDark), 0);
        const auto coloured = [](QRgb pixel) { return QColor(pixel).saturation() > 60; };
        QCOMPARE(count(picture, strip, coloured), 0);
    }
};

QTEST_MAIN(AnalysisChartsTest)
#include "analysischarts_test.moc"
