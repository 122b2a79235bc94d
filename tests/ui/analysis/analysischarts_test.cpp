#include <QTest>
#include <cmath>

#include "ui/analysis/analysishistogramchart.h"

using namespace quilbo;

namespace {

// Bins as a run of 10,000 plays of the first-run options makes them.
std::vector<BalanceBin> binsOf(std::int64_t from, std::int64_t width, int count) {
    std::vector<BalanceBin> bins;
    for (int bin = 0; bin < count; ++bin)
        bins.push_back({from + bin * width, from + (bin + 1) * width, 100});
    return bins;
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
};

QTEST_MAIN(AnalysisChartsTest)
#include "analysischarts_test.moc"
