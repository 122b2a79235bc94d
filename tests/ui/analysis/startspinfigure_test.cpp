// The figure the analysis window gives its chart of 期待値 by start spin, from the exact model.

#include <QTest>

#include "analysis/tableexactmodel.h"
#include "analysis/tablemachine.h"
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

} // namespace

class StartSpinFigureTest : public QObject {
    Q_OBJECT

private slots:
    void theFigureHoldsTheModelsTableAndBreakEven_data() {
        QTest::addColumn<TableMachine>("machine");
        QTest::newRow("without 遊タイム") << optionsMachine();
        QTest::newRow("with 遊タイム") << withYuTime();
    }
    void theFigureHoldsTheModelsTableAndBreakEven() {
        QFETCH(TableMachine, machine);
        const TableExactModel model = tableExactModel(machine);
        QVERIFY(model.exists);
        const SpinValueFigure figure =
            startSpinFigure(machine, model, u8"試しの台", ReportLanguage::japanese);
        QCOMPARE(figure.title, text(u8"回転数別期待値（円、即ヤメ）"));
        QCOMPARE(figure.series.size(), std::size_t{1});
        const SpinValueSeries& series = figure.series.front();
        QCOMPARE(series.name, text(u8"試しの台"));
        QCOMPARE(series.breakEven, model.byStartSpin.breakEven);
        QCOMPARE(series.points.size(), model.byStartSpin.rows.size());
        for (std::size_t row = 0; row < series.points.size(); ++row) {
            QCOMPARE(series.points[row].spin, model.byStartSpin.rows[row].startSpins);
            QCOMPARE(series.points[row].yen, model.byStartSpin.rows[row].yen);
        }
        // 11 balls a spin from 250 for 1000 yen: 22.73 spins, where the options say 22.
        QCOMPARE(figure.notes, QStringList({text(u8"ボーダー：千円あたり %1 回転")
                                                .arg(std::round(*model.mixedBreakEven * 100) / 100),
                                            text(u8"この店：千円あたり 22.73 回転")}));
    }

    // The options' machine loses at every counter; with the 遊タイム it pays from some counter
    // on, and the figure says which.
    void onlyTheYuTimeGivesABreakEvenSpin() {
        const TableMachine plain = optionsMachine();
        QVERIFY(!startSpinFigure(plain, tableExactModel(plain), "", ReportLanguage::japanese)
                     .series.front()
                     .breakEven);
        const TableMachine machine = withYuTime();
        const std::optional<std::int64_t> breakEven =
            startSpinFigure(machine, tableExactModel(machine), "", ReportLanguage::japanese)
                .series.front()
                .breakEven;
        QVERIFY(breakEven && *breakEven > 0 && *breakEven < 500);
    }

    void aMachineTheModelCannotReckonGivesOnlyTheTitle() {
        TableMachine machine = optionsMachine();
        machine.normalTable.clear();
        const TableExactModel model = tableExactModel(machine);
        QVERIFY(!model.exists);
        const SpinValueFigure figure = startSpinFigure(machine, model, "", ReportLanguage::english);
        QCOMPARE(figure.title, text("Yen by start spin, until the chain ends"));
        QVERIFY(figure.notes.isEmpty() && figure.series.empty());
    }
};

QTEST_MAIN(StartSpinFigureTest)
#include "startspinfigure_test.moc"
