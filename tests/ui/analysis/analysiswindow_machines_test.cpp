// The analysis window's choice of machine: the options' own as before, a preset or a machine
// file of states with its own tables, and at first the machine the main window plays.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <array>

#include "analysis/exact/exactfigures.h"
#include "analysis/report/csvtables.h"
#include "analysis/report/reportnumbers.h"
#include "analysis/report/reportwords.h"
#include "analysiswindowrig.h"
#include "fakes/memorystore.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/chart/spinvaluechart.h"
#include "ui/presets/presetmachines.h"

namespace quilbo::testing {

namespace {

const PresetMachine& preset(const char* fileName) {
    for (const PresetMachine& machine : presetMachines())
        if (machine.fileName == fileName)
            return machine;
    qFatal("no preset %s", fileName);
}

std::vector<OfferedMachine> offeredPresets() {
    std::vector<OfferedMachine> offered;
    for (const PresetMachine& machine : presetMachines())
        offered.push_back({machine.fileName, machine.document});
    return offered;
}

QStringList columnTexts(const QTableWidget& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        if (const QTableWidgetItem* item = table.item(row, column))
            texts.append(item->text());
    return texts;
}

} // namespace

class AnalysisWindowMachinesTest : public QObject, AnalysisWindowRig {
    Q_OBJECT

    void openWithStore() {
        window_ =
            std::make_unique<AnalysisWindow>(settings_, store_, offeredPresets(), nullptr, time_);
        window_->setFixedSeed(seed);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QComboBox* machineBox() const { return control<QComboBox>("cboMachine"); }

    void choose(const QString& name) {
        const int index = machineBox()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        emit machineBox()->activated(index); // as a pick from the list sends it
        QCOMPARE(machineBox()->currentIndex(), index);
    }

    void keep(const std::string& choice) {
        store_.values[MemoryStore::path("Quilbo", "MainWindow", "Machine")] = choice;
    }

    void playMachineToTheEnd() {
        QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
        QTest::mouseClick(control("cmdStart"), Qt::LeftButton);
        QVERIFY(window_->isRunning());
        QVERIFY(finished.wait(30'000));
        QVERIFY(!window_->isRunning());
        QVERIFY(window_->machineReport().has_value());
    }

    MemoryStore store_;

private slots:
    void init() {
        store_ = MemoryStore();
        settings_ = SettingsRecord();
        boxes_ = std::make_unique<MessageBoxAnswerer>();
    }
    void cleanup() { endCase(); }

    void aPresetPlaysWithItsStatesBorderAndStartSpins() {
        openWithStore();
        const PresetMachine& machine = preset("light-with-yutime.json");
        choose(qText(machine.document.machine.name));
        fill("2", "300");
        playMachineToTheEnd();
        QVERIFY(!window_->report());
        QVERIFY(window_->machineReport().has_value());
        QCOMPARE(window_->machineReport()->simulated.plays, 300);

        const ExactFigures exact = exactFigures(machine.document.machine, machine.document.shop, 2);
        QVERIFY(exact.byStartSpin.breakEven.has_value());
        const QString breakEven = qText(formatNumber(*exact.byStartSpin.breakEven));
        const MachineReportWords& words = machineReportWords(ReportLanguage::japanese);
        QVERIFY2(control<QLabel>("lblBorder")
                     ->text()
                     .contains(qText(words.startSpinBreakEven) + text("：") + breakEven),
                 qPrintable(control<QLabel>("lblBorder")->text()));

        const auto* tables = control<QTableWidget>("tblMachine");
        QVERIFY(tables->isVisible());
        QVERIFY(!control("picHistogram")->isVisible());
        const QStringList firsts = columnTexts(*tables, 0);
        for (const MachineState& state : machine.document.machine.states)
            QVERIFY2(firsts.contains(qText(state.name)), qPrintable(qText(state.name)));
        for (const std::string_view heading :
             {words.statesHeading, words.borderHeading, words.startSpinHeading})
            QVERIFY(firsts.contains(qText(heading)));
        // The border's first rate at the shop's buy price, and a row for every start counter.
        QVERIFY(firsts.contains(
            qText(fillIn(words.evenExchange, {figure(exact.border.front().ballsPer100Yen, 3)}))));
        for (const std::int64_t counter : exact.byStartSpin.tableCounters)
            QVERIFY(firsts.contains(qText(formatNumber(counter))));

        // The figures: simulated first, exact beside them, as for the options' machine.
        QCOMPARE(tableValue(qText(words.spinsPerFirstHit)).isEmpty(), false);
        const auto* results = control<QTableWidget>("tblResults");
        const int row = tableRow(qText(words.spinsPerFirstHit));
        QVERIFY(row >= 0);
        QCOMPARE(results->item(row, 2)->text(), qText(figure(exact.spinsPerFirstHit)));
        QCOMPARE(tableValue(qText(words.winRate)),
                 qText(withError(window_->machineReport()->simulated.winRate, percent)));

        const SpinValueFigure& chart = control<SpinValueChart>("picStartSpin")->figure();
        QCOMPARE(chart.series.size(), 1U);
        QCOMPARE(chart.series.front().breakEven, exact.byStartSpin.breakEven);
        QCOMPARE(chart.series.front().points.size(), exact.byStartSpin.tableCounters.size());
        QCOMPARE(chart.series.front().points.front().yen,
                 exact.byStartSpin.yenFrom(exact.byStartSpin.tableCounters.front()));
        QVERIFY(control("cmdCopy")->isEnabled());
        QVERIFY(!control("cmdSaveHistogram")->isEnabled());
    }

    void aMachineRunStopsWithThePlaysDone() {
        openWithStore();
        choose(qText(preset("st-with-jitan.json").document.machine.name));
        startLongRun();
        // The machine stays as it is while it plays.
        QVERIFY(!machineBox()->isEnabled());
        QVERIFY(!control("cmdMachineFile")->isEnabled());
        QSignalSpy finished(window_.get(), &AnalysisWindow::runFinished);
        QTest::mouseClick(control("cmdCancel"), Qt::LeftButton);
        QVERIFY(finished.wait(30'000));
        QVERIFY(!window_->isRunning());
        QVERIFY(machineBox()->isEnabled());
        const std::int64_t done = window_->machineReport()->simulated.plays;
        QVERIFY(done > 0 && done < 1'000'000);
        QVERIFY(
            control<QLabel>("lblStatus")->text().contains(qText(groupDigits(formatNumber(done)))));
    }

    void theFirstMachineIsTheMainWindowsKeptChoice_data() {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fileWritten");
        const QString standard = text(u8"標準の台");
        const QString light = qText(preset("light-with-yutime.json").document.machine.name);
        const QString loop = qText(preset("loop-kakuhen.json").document.machine.name);
        QTest::newRow("none") << QString() << standard << false;
        QTest::newRow("preset") << "preset:light-with-yutime.json" << light << false;
        QTest::newRow("preset gone") << "preset:gone.json" << standard << false;
        QTest::newRow("file") << "file:" << loop << true;
        QTest::newRow("file gone") << "file:" << standard << false;
        QTest::newRow("nonsense") << "light-with-yutime.json" << standard << false;
    }
    void theFirstMachineIsTheMainWindowsKeptChoice() {
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        QFETCH(bool, fileWritten);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (kept == QStringLiteral("file:")) {
            const QString path = folder.filePath(QStringLiteral("mine.json"));
            kept += path;
            if (fileWritten) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                const std::string text = stateMachineFileText(preset("loop-kakuhen.json").document);
                file.write(text.data(), static_cast<qint64>(text.size()));
            }
        }
        if (!kept.isEmpty())
            keep(kept.toStdString());
        openWithStore();
        QCOMPARE(machineBox()->currentText(), shown);
        QVERIFY(boxes_->seen.empty()); // the main window tells of a file that is gone
    }

    // Shown again, the window takes up the main window's new machine until one is chosen in it.
    void theChoiceFollowsTheMainWindowUntilOneIsMadeHere() {
        keep("preset:st-with-jitan.json");
        openWithStore();
        const QString loop = qText(preset("loop-kakuhen.json").document.machine.name);
        keep("preset:loop-kakuhen.json");
        window_->hide();
        window_->show();
        QCOMPARE(machineBox()->currentText(), loop);
        keep("");
        window_->hide();
        window_->show();
        QCOMPARE(machineBox()->currentIndex(), 0);
        choose(loop);
        keep("preset:st-with-jitan.json");
        window_->hide();
        window_->show();
        QCOMPARE(machineBox()->currentText(), loop);
    }

    void aBadMachineFileIsRefusedWithTheReadersMessage() {
        openWithStore();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"schema\": \"quilbo-machine/2\"}");
        file.close();
        const int before = machineBox()->count();
        QVERIFY(!window_->chooseMachineFile(path));
        QCOMPARE(boxes_->seen.size(), 1U);
        QVERIFY(boxes_->seen.front().text.startsWith(path + QStringLiteral(": ")));
        QCOMPARE(machineBox()->count(), before);
        QCOMPARE(machineBox()->currentIndex(), 0);
    }

    // The options' machine chosen, in a window that offers others, plays as a window that offers
    // none: the same figures from the same seed, with today's charts.
    void theStandardMachineGivesTodaysResults() {
        keep("preset:st-with-jitan.json");
        openWithStore();
        choose(text(u8"標準の台"));
        fill("1", "500");
        runToTheEnd();
        constexpr std::array sections{ReportSection::balance, ReportSection::figures};
        const std::string chosen = tableCsv(*window_->report(), sections);
        QVERIFY(!window_->machineReport());
        QVERIFY(control("picHistogram")->isVisible());
        QVERIFY(!control("tblMachine")->isVisible());
        QVERIFY(control("cmdSaveHistogram")->isEnabled());

        open();
        fill("1", "500");
        runToTheEnd();
        QCOMPARE(tableCsv(*window_->report(), sections), chosen);
    }

    // Old results are marked when another machine is chosen, as when the options change.
    void anotherMachineMarksTheResultsOld() {
        openWithStore();
        fill("1", "100");
        runToTheEnd();
        QVERIFY(!window_->showsOldResults());
        choose(qText(preset("one-yen-st.json").document.machine.name));
        QVERIFY(window_->showsOldResults());
        playMachineToTheEnd();
        QVERIFY(!window_->showsOldResults());
        QVERIFY(window_->machineReport().has_value());
    }
};

} // namespace quilbo::testing

QTEST_MAIN(quilbo::testing::AnalysisWindowMachinesTest)
#include "analysiswindow_machines_test.moc"
