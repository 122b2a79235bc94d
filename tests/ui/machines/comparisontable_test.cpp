#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "fakes/memorystore.h"
#include "text/qttext.h"
#include "ui/machines/comparisontablemodel.h"
#include "ui/machines/machineswindow.h"
#include "ui/widgets/figuretableview.h"

using quilbo::ComparedMachine;
using quilbo::ComparisonTableModel;
using quilbo::FigureTableView;
using quilbo::qText;

namespace {

struct Figures {
    const char* name;
    double odds;
    double spinsPer1000Yen;
    double sellPrice;
    double ownBallShare;
    double meanChain;
    double netBalls;
    std::optional<double> border;
    double yenPerSpin;
    double yenPerHour;
    double simulatedYenPerHour;
    double meanPlayYen;
    double winRate;
    std::array<double, 5> percentiles;
};

ComparedMachine analysisOf(const Figures& figures) {
    ComparedMachine m{};
    m.name = figures.name;
    m.normalOdds = figures.odds;
    m.shop.buyPrice = 4;
    m.shop.sellPrice = figures.sellPrice;
    m.shop.spinsPer1000Yen = figures.spinsPer1000Yen;
    m.shop.ownBallShare = figures.ownBallShare;
    m.meanChainLength = figures.meanChain;
    m.netBallsPerChain = figures.netBalls;
    m.mixedBreakEven = figures.border;
    m.yenPerSpin = figures.yenPerSpin;
    m.yenPerHour = figures.yenPerHour;
    m.simulated.meanChainLength = {figures.meanChain - 0.1, 0.05};
    m.simulated.yenPerHour = {figures.simulatedYenPerHour, 30};
    m.simulated.meanPlayYen = {figures.meanPlayYen, 50};
    m.simulated.playYenDeviation = 45678.9;
    m.simulated.winRate = {figures.winRate, 0.01};
    m.simulated.playYenPercentiles = figures.percentiles;
    return m;
}

// A name with a comma and a quote, a figure that rounds to a signless zero, a border of none
// and hourly yen whose texts sort otherwise than their numbers.
const std::vector<ComparedMachine> machines{
    analysisOf({"甘デジ, \"試験\"",
                99.9,
                18,
                3.57,
                0.5,
                2.5,
                1234.4,
                19.26,
                -0.004,
                900,
                850,
                -1234.6,
                0.4567,
                {-30000, -9000, 1500, 20000, 90000}}),
    analysisOf({"ST機",
                319.7,
                16.5,
                4,
                0,
                3.1,
                4500,
                std::nullopt,
                2.5,
                10000,
                9800,
                80000,
                0.5,
                {-60000, -20000, 0, 40000, 250000}}),
    analysisOf({"時短機",
                199.8,
                17.4,
                4,
                1,
                1.8,
                800,
                21,
                -4.75,
                -1200,
                -1100,
                -9600.4,
                0.25,
                {-40000, -20000, -10000, 1000, 30000}}),
};

const QString heads = QString::fromUtf8(
    "機種と店 機種\t機種と店 通常時の当たり確率\t機種と店 回転率 (回/1000円)\t"
    "機種と店 貸玉単価 (円)\t機種と店 交換単価 (円)\t機種と店 持ち玉比率 (%)\t"
    "理論値 平均連チャン数 (回)\t理論値 初当たり1回の差玉 (玉)\t理論値 ボーダー (回/1000円)\t"
    "理論値 1回転の期待値 (円)\t理論値 時給 (円)\t"
    "シミュレーション 平均連チャン数 (回)\tシミュレーション 時給 (円)\t"
    "シミュレーション 平均収支 (円)\tシミュレーション 標準偏差 (円)\tシミュレーション 勝率 (%)\t"
    "シミュレーション 5% 点 (円)\tシミュレーション 中央値 (円)\tシミュレーション 95% 点 (円)\n");

const QStringList rows{
    QString::fromUtf8("甘デジ, \"試験\"\t1/99.9\t18.0\t4.00\t3.57\t50\t2.50\t1,234\t19.3\t0.00\t"
                      "900\t2.40\t850\t-1,235\t45,679\t45.7\t-30,000\t1,500\t90,000\n"),
    QString::fromUtf8("ST機\t1/319.7\t16.5\t4.00\t4.00\t0\t3.10\t4,500\tなし\t2.50\t10,000\t"
                      "3.00\t9,800\t80,000\t45,679\t50.0\t-60,000\t0\t250,000\n"),
    QString::fromUtf8("時短機\t1/199.8\t17.4\t4.00\t4.00\t100\t1.80\t800\t21.0\t-4.75\t-1,200\t"
                      "1.70\t-1,100\t-9,600\t45,679\t25.0\t-40,000\t-10,000\t30,000\n"),
};

QStringList shownNames(const ComparisonTableModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

} // namespace

class ComparisonTableTest : public QObject {
    Q_OBJECT

private slots:
    // By the numbers the cells stand for, not their texts; a figure a machine has not goes
    // last either way; no column brings back the machines' order.
    void sortsByTheNumberWithNoneLast_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("names");
        const QString a = QString::fromUtf8("甘デジ, \"試験\"");
        const QString st = QString::fromUtf8("ST機");
        const QString jitan = QString::fromUtf8("時短機");
        QTest::newRow("yen an hour, up")
            << 10 << int(Qt::AscendingOrder) << (jitan + "|" + a + "|" + st);
        QTest::newRow("yen an hour, down")
            << 10 << int(Qt::DescendingOrder) << (st + "|" + a + "|" + jitan);
        QTest::newRow("border, up") << 8 << int(Qt::AscendingOrder) << (a + "|" + jitan + "|" + st);
        QTest::newRow("border, down")
            << 8 << int(Qt::DescendingOrder) << (jitan + "|" + a + "|" + st);
        QTest::newRow("odds, down")
            << 1 << int(Qt::DescendingOrder) << (st + "|" + jitan + "|" + a);
        QTest::newRow("equal deviations")
            << 14 << int(Qt::DescendingOrder) << (a + "|" + st + "|" + jitan);
        QTest::newRow("no column")
            << -1 << int(Qt::DescendingOrder) << (a + "|" + st + "|" + jitan);
    }

    void sortsByTheNumberWithNoneLast() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, names);
        ComparisonTableModel model;
        model.setMachines(machines);
        model.sort(8, Qt::DescendingOrder); // an order before, which the next replaces
        model.sort(column, Qt::SortOrder(order));
        QCOMPARE(shownNames(model).join(u'|'), names);
        const QStringList wanted = names.split(u'|');
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(qText(machines[static_cast<std::size_t>(model.machineOfRow(row))].name),
                     wanted[row]);
    }

    // Right-aligned figures, the name on the left, the simulated group marked where it starts.
    void alignsFiguresAndMarksTheGroups() {
        ComparisonTableModel model;
        model.setMachines(machines);
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));
        for (int column = 1; column < model.columnCount(); ++column)
            QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt() &
                         Qt::AlignHorizontal_Mask,
                     int(Qt::AlignRight));
        QList<int> starts;
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal, FigureTableView::groupStartRole).toBool())
                starts << column;
        QCOMPARE(starts, (QList<int>{6, 11}));
        QCOMPARE(model.index(2, 13).data(Qt::ToolTipRole).toString(),
                 QString::fromUtf8("-9,600 ± 50"));
        QVERIFY(!model.index(1, 8).data(ComparisonTableModel::valueRole).isValid());
    }

    // A report's row takes its machine's first odds and its shop, and shows no exact figure of
    // a machine beyond the solver, whatever the figures hold.
    void takesARowFromAReport() {
        quilbo::MachineReport report;
        report.document.machine.name = "ST機";
        report.document.machine.states.resize(2);
        report.document.machine.states[0].odds = 319.7;
        report.document.machine.states[1].odds = 99.4;
        report.document.shop.spinsPer1000Yen = 16.5;
        report.exact.exists = true;
        report.exact.chain = {{}, 0, 3.1, 4500};
        report.exact.breakEven.mixed = 17.26;
        report.exact.yenPerSpin = 2.5;
        report.exact.yenPerHour = 10000;
        report.simulated.meanChainLength = {2.9, 0.1};
        report.simulated.yenPerHour = {9800, 30};
        ComparisonTableModel model;
        const auto shown = [&] {
            model.setMachines({quilbo::comparedMachine(report)});
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(0, column).data().toString();
            return cells.mid(0, 13).join(u'|');
        };
        QCOMPARE(shown(),
                 QString::fromUtf8(
                     "ST機|1/319.7|16.5|4.00|4.00|0|3.10|4,500|17.3|2.50|10,000|2.90|9,800"));
        report.exact.exists = false;
        QCOMPARE(shown(),
                 QString::fromUtf8("ST機|1/319.7|16.5|4.00|4.00|0|-|-|なし|-|-|2.90|9,800"));
    }

    // The whole table as sorted, heads first; a selection gives its rows and columns only,
    // blank where it leaves a cell out.
    void copiesTheTableAsTabSeparatedText() {
        ComparisonTableModel model;
        model.setMachines(machines);
        FigureTableView view;
        view.setModel(&model);
        model.sort(10, Qt::DescendingOrder);
        QCOMPARE(quilbo::tableText(model, {}, quilbo::TableTextKind::tabs),
                 heads + rows[1] + rows[0] + rows[2]);
        view.copyAll();
        QCOMPARE(QGuiApplication::clipboard()->text(), heads + rows[1] + rows[0] + rows[2]);

        QItemSelectionModel& selection = *view.selectionModel();
        selection.select(model.index(0, 0), QItemSelectionModel::Select);
        selection.select(model.index(2, 10), QItemSelectionModel::Select);
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("機種と店 機種\t理論値 時給 (円)\nST機\t\n\t-1,200\n"));
    }

    // A UTF-8 file with its mark, CR LF lines, and a field with a comma or a quote quoted.
    void savesTheTableAsCsv() {
        ComparisonTableModel model;
        model.setMachines(machines);
        FigureTableView view;
        view.setModel(&model);
        view.selectionModel()->select(model.index(1, 1), QItemSelectionModel::Select);
        QTemporaryDir folder;
        const QString path = folder.filePath("hikaku.csv");
        QVERIFY(view.saveCsv(path).saved());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto csv = [](QString line) {
            line.replace(u'\t', u',').replace(u'\n', QStringLiteral("\r\n"));
            return line;
        };
        QString first = rows[0];
        first.replace(QString::fromUtf8("甘デジ, \"試験\""),
                      QString::fromUtf8("\"甘デジ, \"\"試験\"\"\""));
        // Every field of digits with a comma is quoted too.
        const auto quoteGrouped = [](const QString& line) {
            QStringList fields = line.chopped(1).split(u'\t');
            for (QString& field : fields)
                if (field.contains(u',') && !field.startsWith(u'"'))
                    field = u'"' + field + u'"';
            return fields.join(u'\t') + u'\n';
        };
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString::fromUtf8("\xEF\xBB\xBF") + csv(heads) + csv(quoteGrouped(first)) +
                     csv(quoteGrouped(rows[1])) + csv(quoteGrouped(rows[2])));
    }

    // A comparison run in the window fills the table, which keeps the order the user chose.
    void theWindowShowsAComparisonInTheTable() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        quilbo::MachinesWindow window(settings, store, nullptr);
        window.setFixedSeed(5);
        window.openFiles({QStringLiteral(QUILBO_MACHINES_DIR "/loop-kakuhen.json"),
                          QStringLiteral(QUILBO_MACHINES_DIR "/light-with-yutime.json")});
        window.findChild<QSpinBox*>("spnPlays")->setValue(100);
        auto* table = window.findChild<FigureTableView*>("tblComparison");
        table->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        QSignalSpy finished(&window, &quilbo::MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(finished.wait(30'000));
        const QAbstractItemModel& model = *table->model();
        QCOMPARE(model.rowCount(), 2);
        const double first = model.index(0, 1).data(ComparisonTableModel::valueRole).toDouble();
        const double second = model.index(1, 1).data(ComparisonTableModel::valueRole).toDouble();
        QVERIFY2(first < second,
                 qPrintable(QString::number(first) + " " + QString::number(second)));
        QVERIFY(model.index(0, 0).data().toString().startsWith(QStringLiteral("Light")));

        // A click on a head sorts by it, a second the other way.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView& heads = *table->horizontalHeader();
        constexpr int yenAnHour = 10;
        table->scrollTo(model.index(0, yenAnHour));
        const QPoint head(heads.sectionViewportPosition(yenAnHour) + 4, heads.height() / 2);
        const auto yenOfRow = [&](int row) {
            return model.index(row, yenAnHour).data(ComparisonTableModel::valueRole).toDouble();
        };
        QTest::mouseClick(heads.viewport(), Qt::LeftButton, {}, head);
        const bool rising = yenOfRow(0) < yenOfRow(1);
        QCOMPARE(heads.sortIndicatorSection(), yenAnHour);
        QTest::mouseClick(heads.viewport(), Qt::LeftButton, {}, head);
        QCOMPARE(yenOfRow(0) < yenOfRow(1), !rising);
        QVERIFY(yenOfRow(0) != yenOfRow(1));
    }
};

QTEST_MAIN(ComparisonTableTest)
#include "comparisontable_test.moc"
