// The figure the analysis window gives its chart of 期待値 by start spin, from the exact figures.

#include <QTest>

#include "analysis/exact/exactfigures.h"
#include "analysis/model/statemachineof.h"
#include "analysis/model/tablemachine.h"
#include "ui/analysis/startspinfigure.h"

using namespace quilbo;

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TableMachine optionsMachine() {
    return tableMachineFor(SettingsRecord{});
}

// The options' machine with a 時短 of 1000 spins after 500 without a hit, which makes the
// counters near it worth sitting down at.
TableMachine withYuTime() {
    TableMachine machine = optionsMachine();
    machine.yuTime = YuTime{.after = 500, .spins = 1000, .countsJitan = true};
    return machine;
}

SpinValueFigure figureOf(const TableMachine& machine, const char* name = "") {
    const ShopTerms shop = shopTermsOf(machine);
    return startSpinFigure(exactFigures(stateMachineOf(machine), shop), shop, name,
                           u8"回転数別期待値（円、即ヤメ）", ReportLanguage::japanese);
}

} // namespace

class StartSpinFigureTest : public QObject {
    Q_OBJECT

private slots:
    void theFigureHoldsTheExactTableAndBreakEven_data() {
        QTest::addColumn<TableMachine>("machine");
        QTest::newRow("without 遊タイム") << optionsMachine();
        QTest::newRow("with 遊タイム") << withYuTime();
    }
    void theFigureHoldsTheExactTableAndBreakEven() {
        QFETCH(TableMachine, machine);
        const ExactFigures exact = exactFigures(stateMachineOf(machine), shopTermsOf(machine));
        QVERIFY(exact.exists);
        const SpinValueFigure figure = figureOf(machine, u8"試しの台");
        QCOMPARE(figure.title, text(u8"回転数別期待値（円、即ヤメ）"));
        QCOMPARE(figure.series.size(), std::size_t{1});
        const SpinValueSeries& series = figure.series.front();
        QCOMPARE(series.name, text(u8"試しの台"));
        const StartCounterValues& values = exact.byStartSpin;
        QCOMPARE(series.breakEven, values.breakEven);
        QCOMPARE(series.points.size(), values.tableCounters.size());
        for (std::size_t row = 0; row < series.points.size(); ++row) {
            QCOMPARE(series.points[row].spin, values.tableCounters[row]);
            QCOMPARE(series.points[row].yen, values.yenFrom(values.tableCounters[row]));
        }
        // 11 balls a spin from 250 for 1000 yen: 22.73 spins, where the options say 22.
        QCOMPARE(figure.notes,
                 QStringList({text(u8"ボーダー：千円あたり %1 回転")
                                  .arg(std::round(*exact.breakEven.mixed * 100) / 100),
                              text(u8"この店：千円あたり 22.73 回転")}));
    }

    // The options' machine loses at every counter; with the 遊タイム it pays from some counter
    // on, and the figure says which.
    void onlyTheYuTimeGivesABreakEvenSpin() {
        QVERIFY(!figureOf(optionsMachine()).series.front().breakEven);
        const std::optional<std::int64_t> breakEven =
            figureOf(withYuTime()).series.front().breakEven;
        QVERIFY(breakEven && *breakEven > 0 && *breakEven < 500);
    }

    void aMachineTheSolverCannotReckonGivesOnlyTheTitle() {
        const SpinValueFigure figure = startSpinFigure(
            ExactFigures{}, ShopTerms{}, "", "Yen by start spin", ReportLanguage::english);
        QCOMPARE(figure.title, text("Yen by start spin"));
        QVERIFY(figure.notes.isEmpty() && figure.series.empty());
    }
};

QTEST_MAIN(StartSpinFigureTest)
#include "startspinfigure_test.moc"
