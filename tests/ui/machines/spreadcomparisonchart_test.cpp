#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/exact/exactfigures.h"
#include "fakes/memorystore.h"
#include "ui/chart/spinvaluechart.h"
#include "ui/machines/machineswindow.h"
#include "ui/machines/spreadcomparisonchart.h"

using quilbo::BalanceSpread;
using quilbo::MachineSpread;
using quilbo::SpreadComparisonChart;

namespace {

// A machine whose median stays flat at `median` yen, so that its line is drawn level in its
// own colour.
MachineSpread flatSpread(const char* name, std::int64_t median) {
    BalanceSpread spread;
    spread.plays = 100;
    for (int hour = 1; hour <= 4; ++hour)
        spread.points.push_back(
            {0,
             double(hour),
             {median - 9000, median - 3000, median, median + 3000, median + 9000}});
    // The line starts at 0 with every play: from the first hour on it is level.
    return {QString::fromUtf8(name), spread};
}

int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class SpreadComparisonChartTest : public QObject {
    Q_OBJECT

private slots:
    // One series per machine, each named in the legend in the machines' order, each in a
    // colour of its own that the picture shows.
    void drawsEachMachineInItsColourWithALegend() {
        SpreadComparisonChart chart;
        chart.showSpreads(
            {flatSpread("甘デジ", -20000), flatSpread("ST機", 0), flatSpread("時短機", 20000)});
        const QImage picture = chart.picture();
        const auto& drawn = chart.drawnSeries();
        QCOMPARE(drawn.size(), std::size_t{3});
        QSet<QRgb> colours;
        QStringList legend;
        for (const auto& series : drawn) {
            legend << series.legend;
            colours.insert(series.colour.rgb());
            QVERIFY2(pixelsOf(picture, series.colour.rgb()) > 100, qPrintable(series.legend));
            QVERIFY(QRectF(QPointF(0, 0), QSizeF(SpreadComparisonChart::pictureSize))
                        .contains(series.legendBox));
        }
        QCOMPARE(legend, QStringList({QString::fromUtf8("甘デジ"), QString::fromUtf8("ST機"),
                                      QString::fromUtf8("時短機")}));
        QCOMPARE(colours.size(), 3);
        // Legend texts stand apart, on one row or more.
        QVERIFY(!drawn[0].legendBox.intersects(drawn[1].legendBox));
        QVERIFY(!drawn[1].legendBox.intersects(drawn[2].legendBox));

        chart.showSpreads({});
        chart.picture();
        QVERIFY(chart.drawnSeries().empty());
    }

    // After a comparison the chart of balances holds each machine's spread, and its picture
    // file names the machines with their shops and the run; the chart of 期待値 by start spin
    // has each machine's exact values, in the same order and so in the same colours.
    void theWindowChartsTheComparisonAndSavesItsPicture() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        quilbo::MachinesWindow window(settings, store, nullptr);
        window.setFixedSeed(11);
        window.openFiles({QStringLiteral(QUILBO_MACHINES_DIR "/loop-kakuhen.json"),
                          QStringLiteral(QUILBO_MACHINES_DIR "/light-with-yutime.json")});
        window.findChild<QSpinBox*>("spnPlays")->setValue(2'000);
        window.findChild<QDoubleSpinBox*>("spnHours")->setValue(3);
        QSignalSpy finished(&window, &quilbo::MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(finished.wait(30'000));
        auto* chart = window.findChild<SpreadComparisonChart*>("picSpread");
        QCOMPARE(chart->spreads().size(), std::size_t{2});
        for (const MachineSpread& machine : chart->spreads()) {
            QCOMPARE(machine.spread.plays, std::int64_t{1'000});
            QCOMPARE(machine.spread.points.size(), std::size_t{3});
        }
        QCOMPARE(chart->pictureNote(),
                 QStringList({QString::fromUtf8("Loop kakuhen 1/319.7, 65% back into kakuhen："
                                                "貸玉 4 円、交換 3.57 円、持ち玉 50%"),
                              QString::fromUtf8("Light 1/99.9, ST 50, 遊タイム after 250 "
                                                "spins：貸玉 4 円、交換 3.57 円、持ち玉 50%"),
                              QString::fromUtf8("2,000 遊戯 × 3 時間 (推移は初めの 1,000 遊戯)、"
                                                "シード 11")}));
        QTemporaryDir folder;
        const QString path = folder.filePath("suii.png");
        QVERIFY(chart->savePicture(path).saved());
        const QImage saved(path);
        QCOMPARE(saved.size(), SpreadComparisonChart::pictureSize * 2);
        QCOMPARE(chart->drawnSeries().size(), std::size_t{2});

        auto* values = window.findChild<quilbo::SpinValueChart*>("picStartSpin");
        const auto& series = values->figure().series;
        QCOMPARE(series.size(), std::size_t{2});
        for (std::size_t at = 0; at < series.size(); ++at) {
            const quilbo::MachineDocument& machine = window.machines()[at];
            const quilbo::StartCounterValues exact =
                quilbo::exactFigures(machine.machine, machine.shop).byStartSpin;
            QCOMPARE(series[at].name, chart->spreads()[at].name);
            QCOMPARE(series[at].breakEven, exact.breakEven);
            QCOMPARE(series[at].points.size(), exact.tableCounters.size());
            QCOMPARE(series[at].points.back().yen, exact.yenFrom(exact.tableCounters.back()));
        }
        QCOMPARE(values->pictureNote(), chart->pictureNote().mid(0, 2));
    }
};

QTEST_MAIN(SpreadComparisonChartTest)
#include "spreadcomparisonchart_test.moc"
