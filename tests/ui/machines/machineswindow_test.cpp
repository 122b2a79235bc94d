#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "analysis/machinefile/machinefile.h"
#include "app/programwindows.h"
#include "fakes/memorystore.h"
#include "fakes/messageboxanswerer.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/machines/machineswindow.h"

using quilbo::MachinesWindow;
using quilbo::qText;
using quilbo::testing::MessageBoxAnswerer;

namespace {

QString preset(const char* name) {
    return QStringLiteral(QUILBO_MACHINES_DIR "/") + QString::fromLatin1(name);
}

const QStringList presets{preset("loop-kakuhen.json"), preset("st-with-jitan.json"),
                          preset("light-with-yutime.json")};

// A machine as the writer writes it, to compare machines field by field in one text.
QString written(const quilbo::TableMachine& machine) {
    return qText(quilbo::machineFileText(machine));
}

QString fileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    const auto read = quilbo::readMachineFile(std::string_view(text.constData(), text.size()));
    return written(std::get<quilbo::TableMachine>(read));
}

} // namespace

class MachinesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensThePresetsAndComparesThemInColumns() {
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.setFixedSeed(5);
        window.openFiles(presets);
        QCOMPARE(window.machines().size(), std::size_t{3});
        auto* list = window.findChild<QListWidget*>("lstMachines");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(),
                 QString::fromUtf8("ST 1/199.8, 100 spins, 時短 100 after a normal hit"));
        window.findChild<QSpinBox*>("spnPlays")->setValue(200);
        QSignalSpy finished(&window, &MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(window.isComparing());
        QVERIFY(finished.wait(30'000));
        const QString results = window.findChild<QPlainTextEdit*>("txtResults")->toPlainText();
        for (const char* part : {"[1] Loop kakuhen", "[3] Light", "理論値", "シミュレーション",
                                 "ST 100 回転の継続率", "交換単価と持ち玉比率ごとのボーダー"})
            QVERIFY2(results.contains(QString::fromUtf8(part)), part);
    }

    // A seed past the signed range is where a signed text would show it negative.
    void showsTheSeedUnsignedAsTheAnalysisWindowDoes() {
        constexpr std::uint64_t seed = 0xF000'0000'0000'0001;
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.setFixedSeed(seed);
        window.openFiles({preset("loop-kakuhen.json")});
        window.findChild<QSpinBox*>("spnPlays")->setValue(20);
        QSignalSpy finished(&window, &MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(finished.wait(30'000));
        const QString results = window.findChild<QPlainTextEdit*>("txtResults")->toPlainText();
        QVERIFY2(results.contains(QString::fromUtf8("シード 17293822569102704641、")),
                 qPrintable(results.left(200)));
    }

    void opensOnTheFirstPresetAndANewMachineStartsFromOne() {
        QStringList files;
        for (const QFileInfo& file : QDir(QStringLiteral(QUILBO_MACHINES_DIR))
                                         .entryInfoList({"*.json"}, QDir::Files, QDir::Name))
            files << file.filePath();
        QVERIFY(files.size() >= 3);
        quilbo::SettingsRecord settings;
        settings.normalOdds = 199.5f;
        MachinesWindow window(settings, nullptr);
        QCOMPARE(window.machines().size(), std::size_t{1});
        QCOMPARE(written(window.machines()[0]), fileText(files[0]));
        QCOMPARE(window.findChild<QAbstractSpinBox*>("spnNormalOdds")->text(),
                 qText(quilbo::formatNumber(window.machines()[0].normalOdds)).prepend("1/"));

        const QList<QAction*> choices = window.findChild<QPushButton*>("cmdNew")->menu()->actions();
        QCOMPARE(choices.size(), files.size() + 2); // the presets, a line, the options' machine
        for (int i = 0; i < files.size(); ++i) {
            choices[i]->trigger();
            QCOMPARE(written(window.machines().back()), fileText(files[i]));
            QCOMPARE(window.findChild<QListWidget*>("lstMachines")->currentRow(), i + 1);
        }
        choices.back()->trigger();
        QCOMPARE(window.machines().back().normalOdds, 199.5);
    }

    // A file opened takes the place of the machine the window opened on, unless it was edited.
    void aFileOpenedReplacesTheUntouchedStartingMachine() {
        const quilbo::SettingsRecord settings;
        for (const bool edited : {false, true}) {
            MachinesWindow window(settings, nullptr);
            if (edited) {
                window.findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(123.4);
                QVERIFY(window.applyForm());
            }
            window.openFiles({preset("loop-kakuhen.json")});
            QCOMPARE(window.machines().size(), std::size_t{edited ? 2U : 1U});
            QCOMPARE(window.machines()[0].normalOdds, edited ? 123.4 : 319.7);
        }
    }

    void showsModesInJapaneseAndFiguresWithTheirUnits() {
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        const std::pair<const char*, const char*> shown[] = {
            {"spnNormalOdds", "1/199.8"},        {"spnSupportOdds", "1/74.5"},
            {"spnSpinsPer1000", "18 回/1000円"}, {"spnSupportBalls", "-0.3 玉/回転"},
            {"spnNormalPerHour", "230 回/時"},   {"spnBuyPrice", "4 円/玉"},
            {"spnSellPrice", "3.57 円/玉"},      {"spnOwnShare", "0.5"}};
        for (const auto& [name, text] : shown)
            QCOMPARE(window.findChild<QAbstractSpinBox*>(name)->text(), QString::fromUtf8(text));

        auto* next = qobject_cast<QComboBox*>(
            window.findChild<QTableWidget*>("tblNormal")->cellWidget(1, 2));
        QStringList names;
        for (int i = 0; i < next->count(); ++i)
            names << next->itemText(i);
        QCOMPARE(names, QString::fromUtf8("通常 確変 ST 時短").split(u' '));
        QCOMPARE(next->currentText(), QString::fromUtf8("時短"));
        next->setCurrentText(QString::fromUtf8("確変"));
        QVERIFY(window.applyForm());
        QCOMPARE(window.machines()[0].normalTable[1].next, quilbo::MachineMode::kakuhen);
    }

    // Every figure of a preset goes through the form's fields and comes back unchanged.
    void takesEveryPresetThroughTheFormUnchanged() {
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.openFiles(presets);
        for (int row = 0; row < 3; ++row) {
            window.findChild<QListWidget*>("lstMachines")->setCurrentRow(row);
            const std::string before = quilbo::machineFileText(window.machines()[row]);
            QVERIFY(window.applyForm());
            QCOMPARE(quilbo::machineFileText(window.machines()[row]), before);
        }
    }

    // At the size it opens with and when enlarged, both hit tables show five rows, and the
    // room goes to the tables while a figure's field stays as wide as its figures.
    void givesTheRoomToTheTablesNotTheFields() {
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.openFiles(presets);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto tables = window.findChildren<QTableWidget*>();
        QCOMPARE(tables.size(), 2);
        const int narrowTable = tables[0]->width();
        for (const QSize enlarged : {QSize(), QSize(2400, 1500)}) {
            if (enlarged.isValid()) {
                window.resize(enlarged);
                QTRY_COMPARE(window.size(), enlarged);
            }
            for (const QTableWidget* table : tables) {
                const int rowHeight = table->verticalHeader()->defaultSectionSize();
                QVERIFY2(table->viewport()->height() >= 5 * rowHeight,
                         qPrintable(table->objectName()));
            }
            for (const QAbstractSpinBox* field : window.findChildren<QAbstractSpinBox*>())
                QVERIFY2(field->width() <= field->sizeHint().width() && field->width() < 300,
                         qPrintable(field->objectName()));
        }
        QVERIFY(tables[0]->width() > 2 * narrowTable);
    }

    void aWindowClosedWhileComparingEndsCleanly() {
        const quilbo::SettingsRecord settings;
        auto window = std::make_unique<MachinesWindow>(settings, nullptr);
        window->openFiles(presets);
        window->findChild<QSpinBox*>("spnPlays")->setValue(20000);
        window->compare();
        QVERIFY(window->isComparing());
        QVERIFY(!window->findChild<QPushButton*>("cmdRun")->isEnabled());
        window.reset();
        QCoreApplication::processEvents();
    }

    void namesTheFieldOfABadFileAndAddsNothing() {
        QTemporaryDir folder;
        const QString bad = folder.filePath("bad.json");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({ "schema": "quilbo-machine/9" })");
        file.close();
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        MessageBoxAnswerer answerer;
        window.openFiles({bad});
        QCOMPARE(window.machines().size(), std::size_t{1}); // the one it opened on
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QVERIFY(answerer.seen[0].text.startsWith(bad + ": schema: "));
    }

    void appliesAnEditAndRefusesOneThatBreaksTheTable() {
        const quilbo::SettingsRecord settings;
        MachinesWindow window(settings, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        window.findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(319.5);
        QVERIFY(window.applyForm());
        QCOMPARE(window.machines()[0].normalOdds, 319.5);
        QCOMPARE(window.machines()[0].supportTable[0].balls, 1400.0);

        auto* table = window.findChild<QTableWidget*>("tblNormal");
        table->item(0, 0)->setText("0.4");
        MessageBoxAnswerer answerer;
        QVERIFY(!window.applyForm());
        QCOMPARE(window.machines()[0].normalTable[0].share, 0.5);
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QVERIFY(answerer.seen[0].text.startsWith("normalTable: the shares add up to 0.9"));
        table->item(0, 0)->setText("0.5");

        // Spins beyond any whole number a machine can hold are named as typed.
        for (const char* spins : {"1e30", "2.5", "0"}) {
            answerer.seen.clear();
            table->item(0, 3)->setText(QString::fromLatin1(spins));
            QVERIFY(!window.applyForm());
            QCOMPARE(answerer.seen.size(), std::size_t{1});
            QCOMPARE(answerer.seen[0].text,
                     QStringLiteral("normalTable[0].spins: %1 is not a whole number from 1 to "
                                    "100000")
                         .arg(QString::fromLatin1(spins)));
        }
        QCOMPARE(window.machines()[0].normalTable[0].spins, 100);
    }

    void opensFromTheAnalysisWindowOnce() {
        quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        quilbo::ProgramWindows program(settings, store);
        QWidget owner;
        program.openAnalysis(owner);
        auto* analysis = owner.findChild<quilbo::AnalysisWindow*>();
        QVERIFY(analysis);
        auto* open = analysis->findChild<QPushButton*>("cmdMachines");
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        QTest::mouseClick(open, Qt::LeftButton);
        const auto windows = analysis->findChildren<MachinesWindow*>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());
        QVERIFY(windows[0]->isWindow());
    }

    void savesTheOptionsMachineAsAFileThatReadsBack() {
        quilbo::SettingsRecord settings;
        settings.normalOdds = 199.5f;
        MachinesWindow window(settings, nullptr);
        window.addOptionsMachine();
        QTemporaryDir folder;
        const QString path = folder.filePath("options.json");
        QVERIFY(window.saveMachine(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const auto read = quilbo::readMachineFile(std::string_view(text.constData(), text.size()));
        QVERIFY(std::holds_alternative<quilbo::TableMachine>(read));
        QCOMPARE(std::get<quilbo::TableMachine>(read).normalOdds, 199.5);
    }
};

QTEST_MAIN(MachinesWindowTest)
#include "machineswindow_test.moc"
