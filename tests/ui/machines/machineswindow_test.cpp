#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "analysis/exact/exactfigures.h"
#include "analysis/machinefile/statemachinefile.h"
#include "analysis/report/reportwords.h"
#include "app/programwindows.h"
#include "fakes/manualtime.h"
#include "fakes/memorystore.h"
#include "fakes/messageboxanswerer.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/chart/spinvaluechart.h"
#include "ui/machines/comparisontablemodel.h"
#include "ui/machines/machineswindow.h"
#include "ui/machines/spreadcomparisonchart.h"
#include "ui/presets/presetmachines.h"

using quilbo::MachinesWindow;
using quilbo::qText;
using quilbo::testing::MessageBoxAnswerer;

namespace {

QString preset(const char* name) {
    // The slash is joined to QUILBO_MACHINES_DIR at compile time, so the macro has to expand to a
    // string literal.
    return QStringLiteral(QUILBO_MACHINES_DIR "/") + QString::fromLatin1(name);
}

// The order matters: the tests expect the ST machine at list row 1 and the results numbered [1] to
// [3] in this order.
const QStringList presets{preset("loop-kakuhen.json"), preset("st-with-jitan.json"),
                          preset("light-with-yutime.json")};

// A machine as the writer writes it, to compare machines field by field in one text.
QString written(const quilbo::MachineDocument& machine) {
    return qText(quilbo::stateMachineFileText(machine));
}

quilbo::MachineDocument fileMachine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    auto read = quilbo::readStateMachineFile(std::string_view(text.constData(), text.size()));
    return std::get<quilbo::MachineDocument>(std::move(read));
}

QString fileText(const QString& path) {
    return written(fileMachine(path));
}

QString nameIn(const QString& path) {
    return qText(fileMachine(path).machine.name);
}

// The columns of the editor's tables.
enum StateColumn {
    nameColumn,
    englishColumn,
    oddsColumn,
    supportColumn,
    ballsPerSpinColumn,
    spinsPerHourColumn,
    endsAfterColumn,
    endColumn,
    endsInColumn
};
enum HitColumn { shareColumn, ballsColumn, nextColumn, secondsColumn };

QTableWidget* tableOf(const QWidget& window, const char* name) {
    return window.findChild<QTableWidget*>(name);
}

void enterText(QWidget& window, const char* field, const QString& text) {
    window.findChild<QLineEdit*>(field)->setText(text);
}

QComboBox* choiceIn(QTableWidget& table, int row, int column) {
    return qobject_cast<QComboBox*>(table.cellWidget(row, column));
}

// Answers every question with one of its buttons as soon as it is open, and every warning with
// OK, keeping their texts.
class ButtonAnswerer : public QObject {
public:
    explicit ButtonAnswerer(QMessageBox::StandardButton answer)
        : answer_(answer) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            asked << box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // A warning has OK alone.
            QAbstractButton* button = box->button(answer_);
            (button ? button : box->button(QMessageBox::Ok))->click();
        });
        timer_.start(0);
    }

    QStringList asked;
    QStringList buttons; // of every box, in order

private:
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

// The program's windows over a bare owner with the analysis window open, from which the
// machines window is reached as the user reaches it.
struct OpenAnalysisWindow {
    OpenAnalysisWindow() {
        windows.openAnalysis(owner);
        analysis = owner.findChild<quilbo::AnalysisWindow*>();
    }

    quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    quilbo::ProgramWindows windows{settings, store};
    QWidget owner;
    quilbo::AnalysisWindow* analysis = nullptr;
};

} // namespace

class MachinesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensThePresetsAndComparesThemInColumns() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.setFixedSeed(5);
        window.openFiles(presets);
        QCOMPARE(window.machines().size(), std::size_t{3});
        auto* list = window.findChild<QListWidget*>("lstMachines");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), nameIn(presets[1]));
        window.findChild<QSpinBox*>("spnPlays")->setValue(200);
        QSignalSpy finished(&window, &MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(window.isComparing());
        QVERIFY(finished.wait(30'000));
        const QString results = window.findChild<QPlainTextEdit*>("txtResults")->toPlainText();
        const quilbo::MachineReportWords& words =
            quilbo::machineReportWords(quilbo::ReportLanguage::japanese);
        for (const QString& part : {QStringLiteral("[1] ") + nameIn(presets[0]),
                                    QStringLiteral("[3] ") + nameIn(presets[2]),
                                    qText(words.figuresHeading), qText(words.statesHeading),
                                    qText(words.borderHeading), qText(words.startSpinHeading)})
            QVERIFY2(results.contains(part), qPrintable(part));
    }

    // A machine of states beyond modes and hit tables is compared as any other: by its exact
    // figures and the plays of the state kernel, in the table, the charts and the text, which
    // names the run once.
    void comparesAMachineOfStatesByItsExactFiguresAndItsPlays() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.setFixedSeed(3);
        window.openFiles({preset("loop-kakuhen.json")});
        const std::vector<quilbo::PresetMachine>& presetList = quilbo::presetMachines();
        const auto rush =
            std::find_if(presetList.begin(), presetList.end(), [](const auto& preset) {
                return preset.fileName == "small-hit-rush.json";
            });
        QVERIFY(rush != presetList.end());
        window.newMachine(static_cast<int>(rush - presetList.begin()));
        window.findChild<QSpinBox*>("spnPlays")->setValue(200);
        QSignalSpy finished(&window, &MachinesWindow::comparisonFinished);
        window.compare();
        QVERIFY(finished.wait(30'000));
        const QAbstractItemModel& table =
            *window.findChild<QAbstractItemView*>("tblComparison")->model();
        QCOMPARE(table.rowCount(), 2);
        const quilbo::ExactFigures exact =
            quilbo::exactFigures(rush->document.machine, rush->document.shop);
        constexpr int exactYenAnHour = 10;
        constexpr int simulatedYenAnHour = 12;
        const auto value = [&](int column) {
            return table.index(1, column).data(quilbo::ComparisonTableModel::valueRole);
        };
        QCOMPARE(table.index(1, 0).data().toString(), qText(rush->document.machine.name));
        QCOMPARE(value(exactYenAnHour).toDouble(), exact.yenPerHour);
        QVERIFY(value(simulatedYenAnHour).isValid());
        QVERIFY(value(simulatedYenAnHour).toDouble() != exact.yenPerHour);

        const QString results = window.findChild<QPlainTextEdit*>("txtResults")->toPlainText();
        QVERIFY(results.contains(QStringLiteral("[1] ") + nameIn(preset("loop-kakuhen.json"))));
        QVERIFY(results.contains(QStringLiteral("[2] ") + qText(rush->document.machine.name)));
        QCOMPARE(results.count(QString::fromUtf8("シード 3、")), 1);
        const auto& spreads =
            window.findChild<quilbo::SpreadComparisonChart*>("picSpread")->spreads();
        QCOMPARE(spreads.size(), std::size_t{2});
        QVERIFY(!spreads[0].spread.points.empty());
        QVERIFY(!spreads[1].spread.points.empty());
        const auto& series =
            window.findChild<quilbo::SpinValueChart*>("picStartSpin")->figure().series;
        QCOMPARE(series.size(), std::size_t{2});
        QCOMPARE(series[1].breakEven, exact.byStartSpin.breakEven);
        QCOMPARE(series[1].points.size(), exact.byStartSpin.tableCounters.size());
    }

    // A seed past the signed range is where a signed text would show it negative.
    void showsTheSeedUnsignedAsTheAnalysisWindowDoes() {
        constexpr std::uint64_t seed = 0xF000'0000'0000'0001;
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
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

    // The window opens on the first preset, 新規 offers every preset and the options' machine.
    void opensOnTheFirstPresetAndANewMachineStartsFromOne() {
        const std::vector<quilbo::PresetMachine>& presetList = quilbo::presetMachines();
        QVERIFY(presetList.size() >= 3);
        quilbo::SettingsRecord settings;
        settings.normalOdds = 199.5f;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        QCOMPARE(window.machines().size(), std::size_t{1});
        const quilbo::MachineDocument& first = presetList[0].document;
        QCOMPARE(written(window.machines()[0]), written(first));
        QCOMPARE(window.findChild<QLineEdit*>("txtName")->text(), qText(first.machine.name));
        QCOMPARE(tableOf(window, "tblStates")->item(0, oddsColumn)->text(),
                 QStringLiteral("1/") + QString::number(first.machine.states[0].odds));

        const QList<QAction*> choices = window.findChild<QPushButton*>("cmdNew")->menu()->actions();
        // The presets, a line, the options' machine.
        QCOMPARE(choices.size(), static_cast<qsizetype>(presetList.size()) + 2);
        for (std::size_t i = 0; i < presetList.size(); ++i) {
            QCOMPARE(choices[static_cast<qsizetype>(i)]->text(),
                     qText(presetList[i].document.machine.name));
            choices[static_cast<qsizetype>(i)]->trigger();
            QCOMPARE(written(window.machines().back()), written(presetList[i].document));
            QCOMPARE(window.findChild<QListWidget*>("lstMachines")->currentRow(),
                     static_cast<int>(i) + 1);
        }
        choices.back()->trigger();
        QCOMPARE(window.machines().back().machine.states[0].odds, 199.5);
    }

    // A file opened takes the place of the machine the window opened on, unless it was edited.
    void aFileOpenedReplacesTheUntouchedStartingMachine() {
        const quilbo::SettingsRecord settings;
        for (const bool edited : {false, true}) {
            quilbo::testing::MemoryStore store;
            MachinesWindow window(settings, store, nullptr);
            if (edited)
                tableOf(window, "tblStates")->item(0, oddsColumn)->setText("1/123.4");
            window.openFiles({preset("loop-kakuhen.json")});
            QCOMPARE(window.machines().size(), std::size_t{edited ? 2U : 1U});
            QCOMPARE(window.machines()[0].machine.states[0].odds, edited ? 123.4 : 319.7);
        }
    }

    // The states of a machine and the chosen one's hits, in Japanese with their units; the
    // lists of states offer the states by their names.
    void showsStatesInJapaneseAndFiguresWithTheirUnits() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        QTableWidget& states = *tableOf(window, "tblStates");
        QStringList heads;
        for (int column = 0; column < states.columnCount(); ++column)
            heads << states.horizontalHeaderItem(column)->text();
        QCOMPARE(heads, QString::fromUtf8("名前 英語名 当たり確率 電サポ 玉/回転 回転/時 回数 "
                                          "終わり方 次の状態")
                            .split(u' '));
        const char* const rows[][5] = {{"通常", "1/199.8", "", "", "なし"},
                                       {"ST", "1/74.5", "-0.3", "100", "回転"},
                                       {"時短", "1/199.8", "-0.3", "100", "回転"}};
        QCOMPARE(states.rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(states.item(row, nameColumn)->text(), QString::fromUtf8(rows[row][0]));
            QCOMPARE(states.item(row, oddsColumn)->text(), QString::fromUtf8(rows[row][1]));
            QCOMPARE(states.item(row, supportColumn)->checkState(),
                     row == 0 ? Qt::Unchecked : Qt::Checked);
            QCOMPARE(states.item(row, ballsPerSpinColumn)->text(), QString::fromUtf8(rows[row][2]));
            QCOMPARE(states.item(row, endsAfterColumn)->text(), QString::fromUtf8(rows[row][3]));
            QCOMPARE(choiceIn(states, row, endColumn)->currentText(),
                     QString::fromUtf8(rows[row][4]));
        }
        QTableWidget& hits = *tableOf(window, "tblHits");
        QCOMPARE(hits.horizontalHeaderItem(shareColumn)->text(), QString::fromUtf8("振り分け (%)"));
        QCOMPARE(hits.horizontalHeaderItem(ballsColumn)->text(), QString::fromUtf8("出玉 (玉)"));
        QCOMPARE(window.findChild<QLabel*>("lblHits")->text(),
                 QString::fromUtf8("「通常」の当たり(&Q)"));
        QCOMPARE(hits.item(1, shareColumn)->text(), QStringLiteral("50"));
        QCOMPARE(hits.item(0, ballsColumn)->text(), QStringLiteral("450"));
        QComboBox* next = choiceIn(hits, 1, nextColumn);
        QStringList names;
        for (int i = 0; i < next->count(); ++i)
            names << next->itemText(i);
        QCOMPARE(names, QString::fromUtf8("通常 ST 時短").split(u' '));
        QCOMPARE(next->currentText(), QString::fromUtf8("時短"));
        // A state renamed is offered by its new name at once.
        states.item(2, nameColumn)->setText(QString::fromUtf8("時短A"));
        QCOMPARE(next->itemText(2), QString::fromUtf8("時短A"));
        for (const auto& [field, text] : {std::pair{"txtBuyPrice", "4"},
                                          {"txtExchange", "3.57"},
                                          {"txtSpinsPer1000", "18"},
                                          {"txtOwnShare", "50"},
                                          {"txtNormalPerHour", "230"}})
            QCOMPARE(window.findChild<QLineEdit*>(field)->text(), QString::fromUtf8(text));
        QCOMPARE(window.findChild<QComboBox*>("cmbExchangeUnit")->currentText(),
                 QString::fromUtf8("円"));
    }

    // Every preset goes through every field of the form, each of its states chosen in turn,
    // and is saved as a file that reads back as the very machine.
    void roundTripsEveryPresetUnchanged() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        QTemporaryDir folder;
        const std::vector<quilbo::PresetMachine>& presetList = quilbo::presetMachines();
        for (std::size_t i = 0; i < presetList.size(); ++i) {
            const quilbo::MachineDocument& preset = presetList[i].document;
            window.newMachine(static_cast<int>(i));
            QTableWidget& states = *tableOf(window, "tblStates");
            for (int state = static_cast<int>(preset.machine.states.size()) - 1; state >= 0;
                 --state) {
                states.setCurrentCell(state, nameColumn);
                QVERIFY(window.applyForm());
            }
            QCOMPARE(written(window.machines().back()), written(preset));
            const QString path = folder.filePath(QString::fromStdString(presetList[i].fileName));
            QVERIFY(window.saveMachine(path));
            QCOMPARE(fileText(path), written(preset));
            QVERIFY(!window.isWindowModified());
        }
    }

    // A sell price that is a whole number of balls per 100 yen shows as those balls.
    void showsTheExchangeInTheShorterUnit() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        quilbo::MachineDocument machine = fileMachine(preset("loop-kakuhen.json"));
        machine.shop.sellPrice = 100.0 / 28;
        QTemporaryDir folder;
        const QString path = folder.filePath("28.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(quilbo::stateMachineFileText(machine).c_str());
        file.close();
        window.openFiles({path});
        auto* exchange = window.findChild<QLineEdit*>("txtExchange");
        auto* unit = window.findChild<QComboBox*>("cmbExchangeUnit");
        QCOMPARE(exchange->text(), QStringLiteral("28"));
        QCOMPARE(unit->currentText(), QString::fromUtf8("玉/100円"));
        unit->setCurrentIndex(1);
        QCOMPARE(window.machines()[0].shop.sellPrice, 100.0 / 28);
        exchange->setText(QStringLiteral("3.5"));
        QCOMPARE(window.machines()[0].shop.sellPrice, 3.5);
        unit->setCurrentIndex(0);
        exchange->setText(QStringLiteral("25"));
        QCOMPARE(window.machines()[0].shop.sellPrice, 4.0);
    }

    void aWindowClosedWhileComparingEndsCleanly() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        auto window = std::make_unique<MachinesWindow>(settings, store, nullptr);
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
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        MessageBoxAnswerer answerer;
        window.openFiles({bad});
        QCOMPARE(window.machines().size(), std::size_t{1}); // the one it opened on
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QVERIFY(answerer.seen[0].text.startsWith(bad + ": schema: "));
    }

    // Each edit of the states, the chosen state's hits and events, the 遊タイム and the shop
    // goes into the machine as it is made.
    void takesAnEditAsItIsMade() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        const auto machine = [&]() -> const quilbo::StateMachine& {
            return window.machines()[0].machine;
        };
        QTableWidget& states = *tableOf(window, "tblStates");
        states.item(0, oddsColumn)->setText(QStringLiteral("319.5"));
        QCOMPARE(machine().states[0].odds, 319.5);
        states.item(1, endsAfterColumn)->setText(QStringLiteral("120"));
        QCOMPARE(machine().states[1].endsAfter, std::int64_t{120});
        states.item(1, spinsPerHourColumn)->setText(QStringLiteral("700"));
        QCOMPARE(machine().states[1].spinsPerHour, std::int64_t{700});
        states.item(2, ballsPerSpinColumn)->setText(QStringLiteral("-1.5"));
        QCOMPARE(machine().states[2].ballsPerSpin, -1.5);
        choiceIn(states, 2, endColumn)->setCurrentIndex(2);
        states.item(2, endsAfterColumn)->setText(QStringLiteral("3"));
        QCOMPARE(machine().states[2].end, quilbo::StateEnd::afterHits);
        QCOMPARE(machine().states[2].endsAfter, std::int64_t{3});

        QTableWidget& hits = *tableOf(window, "tblHits");
        states.setCurrentCell(1, nameColumn);
        QCOMPARE(window.findChild<QLabel*>("lblHits")->text(),
                 QString::fromUtf8("「ST」の当たり(&Q)"));
        QCOMPARE(hits.item(0, ballsColumn)->text(), QStringLiteral("1400"));
        hits.item(1, ballsColumn)->setText(QStringLiteral("500"));
        choiceIn(hits, 1, nextColumn)->setCurrentIndex(2);
        QCOMPARE(machine().states[1].hits[1].balls, 500.0);
        QCOMPARE(machine().states[1].hits[1].next, 2);
        QCOMPARE(machine().states[1].hits[0].balls, 1400.0);
        // A new hit takes half the last one's share, so the shares still add up.
        window.findChild<QPushButton*>("cmdAddHit")->click();
        QCOMPARE(machine().states[1].hits.size(), std::size_t{3});
        QCOMPARE(machine().states[1].hits[1].share, 0.1);
        QCOMPARE(machine().states[1].hits[2].share, 0.1);
        QCOMPARE(hits.item(2, shareColumn)->text(), QStringLiteral("10"));
        hits.setCurrentCell(0, shareColumn);
        window.findChild<QPushButton*>("cmdRemoveHit")->click();
        QCOMPARE(window.findChild<QLabel*>("lblFault")->text(),
                 QStringLiteral("states[1].hits: the shares add up to 0.2, not 1"));
        QCOMPARE(machine().states[1].hits.size(), std::size_t{3});
        hits.item(0, shareColumn)->setText(QStringLiteral("90"));
        QCOMPARE(machine().states[1].hits.size(), std::size_t{2});
        QCOMPARE(machine().states[1].hits[0].share, 0.9);

        window.findChild<QPushButton*>("cmdAddEvent")->click();
        QTableWidget& events = *tableOf(window, "tblEvents");
        QCOMPARE(events.item(0, 0)->text(), QStringLiteral("1/100"));
        events.item(0, 0)->setText(QStringLiteral("1/350"));
        choiceIn(events, 0, 2)->setCurrentIndex(0);
        QCOMPARE(machine().states[1].events.size(), std::size_t{1});
        QCOMPARE(machine().states[1].events[0].chance, 1 / 350.0);
        QCOMPARE(machine().states[1].events[0].next, 0);
        // The other state's hits are still its own.
        states.setCurrentCell(0, nameColumn);
        QCOMPARE(hits.rowCount(), 2);
        QCOMPARE(events.rowCount(), 0);

        window.findChild<QCheckBox*>("chkYuTime")->setChecked(true);
        enterText(window, "txtYuAfter", QStringLiteral("500"));
        window.findChild<QComboBox*>("cmbYuState")->setCurrentIndex(2);
        window.findChild<QCheckBox*>("chkYuCountsSupport")->setChecked(false);
        QVERIFY(machine().yuTime);
        QCOMPARE(machine().yuTime->after, std::int64_t{500});
        QCOMPARE(machine().yuTime->state, 2);
        QVERIFY(!machine().yuTime->countsSupportSpins);
        enterText(window, "txtOwnShare", QStringLiteral("25"));
        QCOMPARE(window.machines()[0].shop.ownBallShare, 0.25);
        window.findChild<QComboBox*>("cmbPlayEnd")->setCurrentIndex(2);
        enterText(window, "txtLossLimit", QStringLiteral("30000"));
        QCOMPARE(window.machines()[0].shop.playEnd, quilbo::PlayEnd::atLossLimit);
        QCOMPARE(window.machines()[0].shop.lossLimitYen, 30000.0);
        enterText(window, "txtEnglishName", QStringLiteral("Edited"));
        QCOMPARE(machine().englishName, "Edited");
    }

    // The states are edited from the keyboard: a figure typed over its cell's after F2, the
    // support toggled by Space, another state chosen by the arrows.
    void editsTheStatesFromTheKeyboard() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableWidget& states = *tableOf(window, "tblStates");
        states.setFocus();
        states.setCurrentCell(1, oddsColumn);
        QTest::keyClick(&states, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1/80.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The delegate commits the text in a call queued once the key has been handled.
        QCoreApplication::processEvents();
        QCOMPARE(window.machines()[0].machine.states[1].odds, 80.5);
        QCOMPARE(states.item(1, oddsColumn)->text(), QStringLiteral("1/80.5"));
        QTest::keyClick(&states, Qt::Key_Right);
        QCOMPARE(states.currentColumn(), int{supportColumn});
        QTest::keyClick(&states, Qt::Key_Space);
        QVERIFY(!window.machines()[0].machine.states[1].support);
        QTest::keyClick(&states, Qt::Key_Space);
        QVERIFY(window.machines()[0].machine.states[1].support);
        QVERIFY(written(window.machines()[0]).contains(QStringLiteral(R"("odds": 80.5)")));
        QTest::keyClick(&states, Qt::Key_Down);
        QCOMPARE(window.findChild<QLabel*>("lblHits")->text(),
                 QString::fromUtf8("「時短」の当たり(&Q)"));
    }

    // A state is added as a copy of the chosen one under a name of its own, and is at fault
    // until something leads to it; a state something leads to cannot be removed.
    void addsAndRemovesStates() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        QTableWidget& states = *tableOf(window, "tblStates");
        states.setCurrentCell(1, nameColumn);
        window.findChild<QPushButton*>("cmdAddState")->click();
        QCOMPARE(states.rowCount(), 4);
        QCOMPARE(states.currentRow(), 3);
        QCOMPARE(states.item(3, nameColumn)->text(), QStringLiteral("ST 2"));
        const QString message =
            QString::fromUtf8("states[3]: ST 2 is never reached from normal play");
        QCOMPARE(window.findChild<QLabel*>("lblFault")->text(), message);
        QCOMPARE(states.item(3, nameColumn)->toolTip(), message);
        QVERIFY(!window.findChild<QPushButton*>("cmdSave")->isEnabled());

        MessageBoxAnswerer answerer;
        states.setCurrentCell(1, nameColumn);
        window.findChild<QPushButton*>("cmdRemoveState")->click();
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QCOMPARE(states.rowCount(), 4);
        states.setCurrentCell(3, nameColumn);
        window.findChild<QPushButton*>("cmdRemoveState")->click();
        QCOMPARE(states.rowCount(), 3);
        QVERIFY(window.findChild<QPushButton*>("cmdSave")->isEnabled());
        QCOMPARE(written(window.machines()[0]), fileText(preset("st-with-jitan.json")));
        QVERIFY(!window.isWindowModified());
    }

    // Each bad field is marked where it is, with the checker's or the reader's message; the
    // machine keeps its last good figures and cannot be saved or compared until the field is
    // put right.
    void marksABadFieldAndRefusesToSaveUntilItIsRight_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("message");
        QTest::newRow("shares") << "tblHits" << 0 << -1 << "40"
                                << "states[0].hits: the shares add up to 0.9, not 1";
        QTest::newRow("no number") << "tblHits" << 1 << int{shareColumn} << "half"
                                   << "states[0].hits[1].share: half is not a number";
        QTest::newRow("balls") << "tblHits" << 1 << int{ballsColumn} << "200000"
                               << "states[0].hits[1].balls: 200000 is not a number from -100000 "
                                  "to 100000";
        QTest::newRow("odds") << "tblStates" << 1 << int{oddsColumn} << "1/0.5"
                              << "states[1].odds: 0.5 is not a number from 1 to 100000";
        QTest::newRow("spins") << "tblStates" << 1 << int{endsAfterColumn} << "2.5"
                               << "states[1].endsAfter: 2.5 is not a whole number";
        QTest::newRow("no spins") << "tblStates" << 1 << int{endsAfterColumn} << "0"
                                  << "states[1].endsAfter: 0 is not a whole number from 1 to "
                                     "100000";
        QTest::newRow("name twice") << "tblStates" << 2 << int{nameColumn} << "ST"
                                    << "states[2].name: \"ST\" is the name of states[1] too";
        QTest::newRow("spins per 1000 yen")
            << "txtSpinsPer1000" << -1 << -1 << "0.5"
            << "shop.spinsPer1000Yen: 0.5 is not a number from 1 to 10000";
        QTest::newRow("name") << "txtName" << -1 << -1 << ""
                              << "name: is not a text of 1 to 200 bytes";
        QTest::newRow("spins per hour") << "txtNormalPerHour" << -1 << -1 << "230.5"
                                        << "normalSpinsPerHour: 230.5 is not a whole number";
        QTest::newRow("no exchange") << "txtExchange" << -1 << -1 << " "
                                     << "shop.sellPrice: is missing";
    }
    void marksABadFieldAndRefusesToSaveUntilItIsRight() {
        QFETCH(QString, control);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, bad);
        QFETCH(QString, message);
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        const QString before = written(window.machines()[0]);
        auto* table = window.findChild<QTableWidget*>(control);
        auto* field = window.findChild<QWidget*>(control);
        QTableWidgetItem* cell = table ? table->item(row, std::max(column, 0)) : nullptr;
        auto* line = qobject_cast<QLineEdit*>(field);
        const QString good = cell ? cell->text() : line->text();
        const auto enter = [&](const QString& text) {
            if (cell)
                cell->setText(text);
            else
                line->setText(text);
        };

        enter(bad);
        auto* fault = window.findChild<QLabel*>("lblFault");
        QCOMPARE(fault->text(), message);
        QVERIFY(!fault->isHidden());
        if (table && column >= 0) {
            QCOMPARE(cell->toolTip(), message);
            QVERIFY(cell->background() != QBrush());
            QVERIFY(table->item(row, column == 1 ? 0 : 1)->background() == QBrush());
        } else {
            QVERIFY(field->property("fault").toBool());
            QCOMPARE(field->toolTip(), message);
        }
        QCOMPARE(written(window.machines()[0]), before);
        QVERIFY(window.isWindowModified());
        for (const char* refused : {"cmdSave", "cmdSaveAs", "cmdRun"})
            QVERIFY2(!window.findChild<QPushButton*>(refused)->isEnabled(), refused);
        QVERIFY(!window.save());

        enter(good);
        QVERIFY(fault->isHidden());
        QVERIFY(!field->property("fault").toBool());
        if (cell)
            QVERIFY(cell->background() == QBrush());
        QCOMPARE(written(window.machines()[0]), before);
        QVERIFY(!window.isWindowModified());
        for (const char* allowed : {"cmdSave", "cmdSaveAs", "cmdRun"})
            QVERIFY2(window.findChild<QPushButton*>(allowed)->isEnabled(), allowed);
    }

    // A state whose hits hold a text that is no number stays chosen, so the text is not lost.
    void keepsAStateWithATextAtFaultChosen() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        QTableWidget& states = *tableOf(window, "tblStates");
        QTableWidget& hits = *tableOf(window, "tblHits");
        // A text of the states table, read first, is no loss: it stays where it is.
        states.item(2, oddsColumn)->setText(QStringLiteral("x"));
        hits.item(0, ballsColumn)->setText(QStringLiteral("many"));
        {
            MessageBoxAnswerer answerer;
            states.setCurrentCell(1, nameColumn);
            QCOMPARE(answerer.seen.size(), std::size_t{1});
            QCOMPARE(answerer.seen[0].text,
                     QStringLiteral("states[0].hits[0].balls: many is not a number"));
        }
        QCOMPARE(states.currentRow(), 0);
        QCOMPARE(hits.item(0, ballsColumn)->text(), QStringLiteral("many"));
        hits.item(0, ballsColumn)->setText(QStringLiteral("460"));
        states.setCurrentCell(1, nameColumn);
        QCOMPARE(hits.item(0, ballsColumn)->text(), QStringLiteral("1400"));
        QCOMPARE(window.findChild<QLabel*>("lblFault")->text(),
                 QStringLiteral("states[2].odds: x is not a number"));
        states.item(2, oddsColumn)->setText(QStringLiteral("1/199.8"));
        QCOMPARE(window.machines()[0].machine.states[0].hits[0].balls, 460.0);
    }

    void aSaveThatFailsSaysWhereAndWhy() {
        QTemporaryDir folder;
        const QString path = folder.filePath("st.json");
        QVERIFY(QDir(folder.path()).mkdir("st.json"));
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        MessageBoxAnswerer answerer;
        QVERIFY(!window.saveMachine(path));
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QCOMPARE(answerer.seen[0].text,
                 QString::fromUtf8(u8"機種ファイルを保存できませんでした。\n") +
                     QDir::toNativeSeparators(path) +
                     QString::fromUtf8(u8"\n同じ名前のフォルダがあります。"));
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(store.writes.empty());
    }

    // The caption names the file, "*" marking an edit; Save writes where the machine came from,
    // a new machine's Save asks where (here: given) and the file becomes its own.
    void savesToItsFileAndMarksTheCaptionWhileEdited() {
        QTemporaryDir folder;
        const QString path = folder.filePath("st.json");
        QVERIFY(QFile::copy(preset("st-with-jitan.json"), path));
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        QCOMPARE(window.windowTitle(), QString::fromUtf8("新しい機種[*] - 機種比較"));
        QVERIFY(!window.isWindowModified());
        window.openFiles({path});
        QCOMPARE(window.windowTitle(), QString::fromUtf8("st.json[*] - 機種比較"));
        QVERIFY(!window.isWindowModified());
        tableOf(window, "tblStates")->item(0, oddsColumn)->setText(QStringLiteral("1/222.2"));
        QVERIFY(window.isWindowModified());
        QVERIFY(window.save());
        QVERIFY(!window.isWindowModified());
        QCOMPARE(written(window.machines()[0]), fileText(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        saved.close();
        for (const char* part : {R"("schema": "quilbo-machine/2",)", R"("odds": 222.2,)"})
            QVERIFY2(text.contains(QString::fromLatin1(part)), part);

        window.newMachine();
        QCOMPARE(window.windowTitle(), QString::fromUtf8("新しい機種[*] - 機種比較"));
        const QString other = folder.filePath("light.json");
        QVERIFY(window.saveMachine(other));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("light.json[*] - 機種比較"));
        enterText(window, "txtNormalPerHour", QStringLiteral("250"));
        QVERIFY(window.save());
        QCOMPARE(fileMachine(other).machine.normalSpinsPerHour, std::int64_t{250});
        auto* list = window.findChild<QListWidget*>("lstMachines");
        list->setCurrentRow(0);
        QCOMPARE(window.windowTitle(), QString::fromUtf8("st.json[*] - 機種比較"));

        // The list marks each edited machine, the caption the selected one.
        enterText(window, "txtSupportPerHour", QStringLiteral("620"));
        list->setCurrentRow(1);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(list->item(0)->text(), qText(window.machines()[0].machine.name + " *"));
        QCOMPARE(list->item(1)->text(), qText(window.machines()[1].machine.name));
        enterText(window, "txtName", QStringLiteral("Renamed"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Renamed *"));
    }

    // Closing with an edit asks whether to save it: saving writes the file, not saving leaves
    // it, cancelling keeps the window open; a window without an edit closes at once.
    void asksOnCloseWhetherToSaveAnEdit_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(QMessageBox::Save) << true << true;
        QTest::newRow("don't save") << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    }
    void asksOnCloseWhetherToSaveAnEdit() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        const QString path = folder.filePath("loop.json");
        QVERIFY(QFile::copy(preset("loop-kakuhen.json"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QString before = fileText(path);
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({path});
        window.show();
        QVERIFY(window.close());
        window.show();
        tableOf(window, "tblStates")->item(1, oddsColumn)->setText(QStringLiteral("1/44.4"));

        const ButtonAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(window.close(), closed);
        QCOMPARE(answerer.asked,
                 QStringList{QString::fromUtf8("「%1」の変更を保存しますか?").arg(nameIn(path))});
        QStringList buttons = answerer.buttons;
        buttons.sort();
        QCOMPARE(buttons, QString::fromUtf8("キャンセル 保存(&S) 保存しない(&N)").split(u' '));
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(fileText(path) != before, saved);
    }

    // Removing an edited machine from the list asks first, as closing does; asked once only
    // of each machine when closing, the selected one first.
    void asksBeforeAnEditedMachineGoes() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles(presets);
        auto* list = window.findChild<QListWidget*>("lstMachines");
        for (const int row : {0, 2}) {
            list->setCurrentRow(row);
            enterText(window, "txtSupportPerHour", QStringLiteral("555"));
        }
        std::unique_ptr<ButtonAnswerer> answerer;
        const auto asked = [&] {
            QStringList names;
            for (const QString& text : answerer->asked)
                names << text.section(QString::fromUtf8("」"), 0, 0).mid(1);
            return names;
        };
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Cancel);
        window.removeMachine();
        QCOMPARE(window.machines().size(), std::size_t{3});
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Discard);
        window.removeMachine();
        QCOMPARE(window.machines().size(), std::size_t{2});
        QCOMPARE(asked(), QStringList{nameIn(presets[2])});

        list->setCurrentRow(1);
        enterText(window, "txtNormalPerHour", QStringLiteral("222"));
        window.show();
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Discard);
        QVERIFY(window.close());
        QCOMPARE(asked(), (QStringList{nameIn(presets[1]), nameIn(presets[0])}));
    }

    // Another machine is chosen only once the field at fault is right: the edit is not lost.
    void keepsAMachineWithAFieldAtFaultChosen() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles(presets);
        auto* list = window.findChild<QListWidget*>("lstMachines");
        auto* spins = window.findChild<QLineEdit*>("txtSpinsPer1000");
        spins->setText(QStringLiteral("0.5"));
        {
            MessageBoxAnswerer answerer;
            list->setCurrentRow(0);
            QCOMPARE(list->currentRow(), 2);
            QCOMPARE(spins->text(), QStringLiteral("0.5"));
            QCOMPARE(answerer.seen.size(), std::size_t{1});
            QCOMPARE(answerer.seen[0].text,
                     QStringLiteral("shop.spinsPer1000Yen: 0.5 is not a number from 1 to 10000"));
        }
        spins->setText(QStringLiteral("16"));
        list->setCurrentRow(0);
        QCOMPARE(spins->text(), QStringLiteral("18"));
        list->setCurrentRow(2);
        QCOMPARE(spins->text(), QStringLiteral("16"));

        // An edit at fault let go on closing leaves the form as the machine was.
        spins->setText(QStringLiteral("0.5"));
        window.show();
        const ButtonAnswerer discard(QMessageBox::Discard);
        QVERIFY(window.close());
        QCOMPARE(spins->text(), QStringLiteral("16"));
        QVERIFY(!window.findChild<QLabel*>("lblFault")->isVisibleTo(&window));
    }

    // Saving on closing with a field at fault names the fault and keeps the window open.
    void aFieldAtFaultKeepsTheWindowOpenWhenSavingOnClose() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.show();
        enterText(window, "txtSpinsPer1000", QStringLiteral("0.5"));
        const ButtonAnswerer answerer(QMessageBox::Save);
        QVERIFY(!window.close());
        QCOMPARE(answerer.asked.size(), 2);
        QCOMPARE(answerer.asked[1],
                 QStringLiteral("shop.spinsPer1000Yen: 0.5 is not a number from 1 to 10000"));
        QVERIFY(window.isVisible());
    }

    // The window opens where it was left, at the size it had, and on the last file opened
    // or saved; a last file gone since leaves it on the first preset, without a word.
    void keepsItsPlaceAndLastFileInTheStore() {
        QTemporaryDir folder;
        const QString path = folder.filePath("st.json");
        QVERIFY(QFile::copy(preset("st-with-jitan.json"), path));
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QRect left;
        {
            MachinesWindow window(settings, store, nullptr);
            QVERIFY(!window.keepsPlace());
            window.openFiles({path});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(
                QRect(available.topLeft() + QPoint(6, 20), window.minimumSize() + QSize(4, 30)));
            QVERIFY(available.contains(window.geometry()));
            left = window.geometry();
            window.close();
        }
        MessageBoxAnswerer answerer;
        {
            MachinesWindow window(settings, store, nullptr);
            QVERIFY(window.keepsPlace());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.geometry(), left);
            QCOMPARE(window.machines().size(), std::size_t{1});
            QCOMPARE(window.windowTitle(), QString::fromUtf8("st.json[*] - 機種比較"));
            window.close();
        }
        QVERIFY(QFile::remove(path));
        MachinesWindow window(settings, store, nullptr);
        QCOMPARE(written(window.machines()[0]), written(quilbo::presetMachines()[0].document));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("新しい機種[*] - 機種比較"));
        QVERIFY(answerer.seen.empty());
    }

    // The place is kept a second after the window last moved, for a program ended at once
    // hides no window.
    void keepsItsPlaceASecondAfterItMoved() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        quilbo::testing::ManualTime time;
        const std::string place =
            quilbo::testing::MemoryStore::path("Quilbo", "MachinesWindow", "Geometry");
        MachinesWindow window(settings, store, nullptr, time);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        window.setGeometry(QRect(available.topLeft() + QPoint(8, 24), window.minimumSize()));
        time.advance(std::chrono::milliseconds(500));
        window.move(window.pos() + QPoint(4, 6));
        time.advance(std::chrono::milliseconds(999));
        QCOMPARE(store.values.count(place), std::size_t{0});
        time.advance(std::chrono::milliseconds(1));
        QCOMPARE(store.values.count(place), std::size_t{1});

        MachinesWindow again(settings, store, nullptr, time);
        QVERIFY(again.keepsPlace());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), window.geometry());
    }

    // A place kept from a larger screen or another layout of screens is brought onto this one.
    void aPlaceKeptOffTheScreenComesBackOntoIt() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        {
            MachinesWindow window(settings, store, nullptr);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(available.bottomRight() + QPoint(2000, 1500));
            window.close();
        }
        MachinesWindow window(settings, store, nullptr);
        QVERIFY(window.keepsPlace());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(available.contains(window.frameGeometry()));
    }

    // From the analysis window it opens wholly on the screen, at the size of its contents as
    // far as the screen allows.
    void opensFromTheAnalysisWindowWhollyOnTheScreen() {
        OpenAnalysisWindow program;
        quilbo::AnalysisWindow* analysis = program.analysis;
        QTest::mouseClick(analysis->findChild<QPushButton*>("cmdMachines"), Qt::LeftButton);
        auto* window = analysis->findChild<MachinesWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        QVERIFY(available.contains(window->frameGeometry()));
        const QSize contents = window->sizeHint().boundedTo(available.size());
        QVERIFY(window->width() >= contents.width() - 20 &&
                window->height() >= contents.height() - 60);
    }

    // At the size it opens with and when enlarged, the tables show their rows, the room goes
    // to the tables and a figure's field stays as wide as its figures.
    void givesTheRoomToTheTablesNotTheFields() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles(presets);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto tables = window.findChildren<QTableWidget*>();
        QCOMPARE(tables.size(), 3);
        QTableWidget& states = *tableOf(window, "tblStates");
        const int narrowStates = states.width();
        for (const QSize enlarged : {QSize(), QSize(2400, 1500)}) {
            if (enlarged.isValid()) {
                window.resize(enlarged);
                QTRY_COMPARE(window.size(), enlarged);
            }
            for (const QTableWidget* table : tables) {
                const int rowHeight = table->verticalHeader()->defaultSectionSize();
                QVERIFY2(table->viewport()->height() >= 3 * rowHeight,
                         qPrintable(table->objectName()));
            }
            for (const char* name : {"txtNormalPerHour", "txtBuyPrice", "txtExchange",
                                     "txtSpinsPer1000", "txtOwnShare", "txtYuAfter"})
                QVERIFY2(window.findChild<QLineEdit*>(name)->width() < 200, name);
        }
        QVERIFY(states.width() > narrowStates * 3 / 2);
    }

    // Every mnemonic is the window's only one of its letter, and a label's leads to its field.
    void eachMnemonicLeadsToOneControl() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        // With a 遊タイム, whose fields are there to be used.
        window.findChild<QCheckBox*>("chkYuTime")->setChecked(true);
        enterText(window, "txtYuAfter", QStringLiteral("500"));
        window.findChild<QComboBox*>("cmbYuState")->setCurrentIndex(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMap<QChar, QString> taken;
        const auto take = [&](const QString& text, QWidget* target) {
            const qsizetype at = text.indexOf(u'&');
            if (at < 0)
                return;
            const QChar key = text.at(at + 1).toUpper();
            QVERIFY2(!taken.contains(key), qPrintable(text + " and " + taken.value(key)));
            taken.insert(key, text);
            QVERIFY2(target && target->isEnabled() && target->focusPolicy() & Qt::TabFocus,
                     qPrintable(text));
            // A button's key would act; a field's takes the focus there.
            if (qobject_cast<QPushButton*>(target))
                return;
            QTest::keyClick(&window, key.toLatin1(), Qt::AltModifier);
            QVERIFY2(target->hasFocus(), qPrintable(text));
        };
        for (QLabel* label : window.findChildren<QLabel*>())
            take(label->text(), label->buddy());
        for (QCheckBox* box : window.findChildren<QCheckBox*>())
            take(box->text(), box);
        for (QPushButton* button : window.findChildren<QPushButton*>())
            take(button->text(), button);
        QCOMPARE(taken.size(), 32);
    }

    // Tab goes through the controls as they are read, each table left by Tab in one step with
    // the lists in its cells after it; of the results, the page shown.
    void tabGoesThroughTheControlsInReadingOrder() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        // Every field in use: a 遊タイム, a loss limit.
        window.findChild<QCheckBox*>("chkYuTime")->setChecked(true);
        enterText(window, "txtYuAfter", QStringLiteral("500"));
        window.findChild<QComboBox*>("cmbYuState")->setCurrentIndex(1);
        window.findChild<QComboBox*>("cmbPlayEnd")->setCurrentIndex(2);
        enterText(window, "txtLossLimit", QStringLiteral("30000"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QWidget*>("lstMachines")->setFocus();
        QStringList visited;
        for (int step = 0;
             step < 80 && !visited.contains(QApplication::focusWidget()->objectName()); ++step) {
            // A list in a table's cell has no name; that of normal play's end is off.
            const QWidget* focus = QApplication::focusWidget();
            visited << (focus->objectName().isEmpty() ? focus->metaObject()->className()
                                                      : focus->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 QStringLiteral(
                     "lstMachines cmdOpen cmdSave cmdSaveAs cmdNew cmdRemove txtName "
                     "txtEnglishName txtNormalPerHour txtSupportPerHour tblStates QComboBox "
                     "QComboBox QComboBox QComboBox QComboBox cmdAddState "
                     "cmdRemoveState tblHits QComboBox QComboBox cmdAddHit cmdRemoveHit tblEvents "
                     "cmdAddEvent cmdRemoveEvent chkYuTime txtYuAfter cmbYuState "
                     "chkYuCountsSupport txtBuyPrice txtExchange cmbExchangeUnit txtSpinsPer1000 "
                     "txtOwnShare cmbPlayEnd txtLossLimit spnPlays spnHours cmdRun "
                     "qt_tabwidget_tabbar tblComparison cmdCopyTable cmdSaveTable")
                     .split(u' '));
    }

    // Esc closes the window as it closes any tool window, asking first about an edit.
    void escapeClosesTheWindow() {
        OpenAnalysisWindow program;
        quilbo::AnalysisWindow* analysis = program.analysis;
        analysis->findChild<QPushButton*>("cmdMachines")->click();
        auto* window = analysis->findChild<MachinesWindow*>();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTableWidgetItem* odds = tableOf(*window, "tblStates")->item(0, oddsColumn);
        const QString before = odds->text();
        odds->setText(QStringLiteral("1/150"));
        MessageBoxAnswerer cancelled;
        QTest::keyClick(window->findChild<QWidget*>("txtExchange"), Qt::Key_Escape);
        QCOMPARE(cancelled.seen.size(), std::size_t{1});
        QVERIFY(window->isVisible());
        odds->setText(before);
        QVERIFY(!window->isWindowModified());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->findChild<QWidget*>("txtExchange"), Qt::Key_Escape);
        QCOMPARE(cancelled.seen.size(), std::size_t{1});
        QVERIFY(!window->isVisible());
    }

    void opensFromTheAnalysisWindowOnce() {
        OpenAnalysisWindow program;
        quilbo::AnalysisWindow* analysis = program.analysis;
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
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.addOptionsMachine();
        QTemporaryDir folder;
        const QString path = folder.filePath("options.json");
        QVERIFY(window.saveMachine(path));
        QCOMPARE(fileMachine(path).machine.states[0].odds, 199.5);

        // Whole numbers stay whole and decimals as given, from the options and from the form.
        tableOf(window, "tblStates")->item(1, ballsPerSpinColumn)->setText(QStringLiteral("-2.3"));
        enterText(window, "txtSpinsPer1000", QStringLiteral("17.3"));
        QVERIFY(window.save());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        for (const char* part : {R"("odds": 199.5,)", R"("buyPrice": 4,)", R"("sellPrice": 2.3,)",
                                 R"("ballsPerSpin": -2.3,)", R"("spinsPer1000Yen": 17.3,)"})
            QVERIFY2(saved.contains(QString::fromLatin1(part)), part);
    }
};

QTEST_MAIN(MachinesWindowTest)
#include "machineswindow_test.moc"
