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
#include <memory>

#include "analysis/machinefile/machinefile.h"
#include "app/programwindows.h"
#include "fakes/manualtime.h"
#include "fakes/memorystore.h"
#include "fakes/messageboxanswerer.h"
#include "text/numbertext.h"
#include "text/qttext.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/machines/machineswindow.h"
#include "ui/machines/presetmachines.h"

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

    void opensOnTheFirstPresetAndANewMachineStartsFromOne() {
        QStringList files;
        for (const QFileInfo& file : QDir(QStringLiteral(QUILBO_MACHINES_DIR))
                                         .entryInfoList({"*.json"}, QDir::Files, QDir::Name))
            files << file.filePath();
        QVERIFY(files.size() >= 3);
        quilbo::SettingsRecord settings;
        settings.normalOdds = 199.5f;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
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
            quilbo::testing::MemoryStore store;
            MachinesWindow window(settings, store, nullptr);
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
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        const std::pair<const char*, const char*> shown[] = {
            {"spnNormalOdds", "1/199.8"},        {"spnSupportOdds", "1/74.5"},
            {"spnSpinsPer1000", "18 回/1000円"}, {"spnSupportBalls", "-0.3 玉/回転"},
            {"spnNormalPerHour", "230 回/時"},   {"spnBuyPrice", "4 円/玉"},
            {"spnSellPrice", "3.57 円/玉"},      {"spnOwnShare", "0.5"}};
        for (const auto& [name, text] : shown)
            QCOMPARE(window.findChild<QAbstractSpinBox*>(name)->text(), QString::fromUtf8(text));

        auto* table = window.findChild<QTableWidget*>("tblSupport");
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("0.2"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1400"));
        table->item(0, 1)->setText(QStringLiteral("100000"));
        QCOMPARE(window.machines()[0].supportTable[0].balls, 100000.0);
        window.newMachine();
        window.findChild<QListWidget*>("lstMachines")->setCurrentRow(0);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("100000"));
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
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles(presets);
        for (int row = 0; row < 3; ++row) {
            window.findChild<QListWidget*>("lstMachines")->setCurrentRow(row);
            const std::string before = quilbo::machineFileText(window.machines()[row]);
            QVERIFY(window.applyForm());
            QCOMPARE(quilbo::machineFileText(window.machines()[row]), before);
        }
        // A 遊タイム that counts only the spins without the support keeps its count.
        window.findChild<QListWidget*>("lstMachines")->setCurrentRow(2);
        QVERIFY(window.machines()[2].yuTime);
        auto* counts = window.findChild<QCheckBox*>("chkYuCountsJitan");
        QVERIFY(counts->isChecked());
        counts->setChecked(false);
        QVERIFY(window.applyForm());
        QVERIFY(!window.machines()[2].yuTime->countsJitan);
        window.findChild<QListWidget*>("lstMachines")->setCurrentRow(0);
        QVERIFY(counts->isChecked());
        window.findChild<QListWidget*>("lstMachines")->setCurrentRow(2);
        QVERIFY(!counts->isChecked());
    }

    // At the size it opens with and when enlarged, both hit tables show five rows, and the
    // room goes to the tables while a figure's field stays as wide as its figures.
    void givesTheRoomToTheTablesNotTheFields() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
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

    void takesAnEditAsItIsMade() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles({preset("st-with-jitan.json")});
        window.findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(319.5);
        window.findChild<QTableWidget*>("tblSupport")->item(1, 1)->setText("500");
        QCOMPARE(window.machines()[0].normalOdds, 319.5);
        QCOMPARE(window.machines()[0].supportTable[1].balls, 500.0);
        QCOMPARE(window.machines()[0].supportTable[0].balls, 1400.0);
    }

    // Each bad field is marked where it is, with the reader's message; the machine keeps its
    // last good figures and cannot be saved or compared until the field is put right.
    void marksABadFieldAndRefusesToSaveUntilItIsRight_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("message");
        QTest::newRow("shares") << "tblNormal" << 0 << -1 << "0.4"
                                << "normalTable: the shares add up to 0.9, not 1";
        QTest::newRow("no number") << "tblNormal" << 1 << 0 << "half"
                                   << "normalTable[1].share: is not a number";
        QTest::newRow("balls") << "tblSupport" << 1 << 1 << "200000"
                               << "supportTable[1].balls: 200000 is not a number from -100000 "
                                  "to 100000";
        // Spins beyond any whole number a machine can hold are named as typed.
        for (const char* spins : {"0", "2.5", "1e30"})
            QTest::addRow("spins %s", spins)
                << "tblSupport" << 0 << 3 << spins
                << QStringLiteral("supportTable[0].spins: %1 is not a whole number from 1 to "
                                  "100000")
                       .arg(QString::fromLatin1(spins));
        QTest::newRow("spins per 1000 yen") << "spnSpinsPer1000" << -1 << -1 << "0.5"
                                            << "spinsPer1000Yen: 0.5 is not a number from 1 to "
                                               "10000";
        QTest::newRow("name") << "txtName" << -1 << -1 << ""
                              << "name: is not a text of 1 to 200 bytes";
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
        QString good;
        const auto enter = [&](const QString& text) {
            if (table)
                table->item(row, std::max(column, 0))->setText(text);
            else if (auto* line = qobject_cast<QLineEdit*>(field))
                line->setText(text);
            else
                qobject_cast<QDoubleSpinBox*>(field)->setValue(text.toDouble());
        };
        if (table)
            good = table->item(row, std::max(column, 0))->text();
        else if (auto* line = qobject_cast<QLineEdit*>(field))
            good = line->text();
        else
            good = QString::number(qobject_cast<QDoubleSpinBox*>(field)->value());

        enter(bad);
        auto* fault = window.findChild<QLabel*>("lblFault");
        QCOMPARE(fault->text(), message);
        QVERIFY(!fault->isHidden());
        if (table && column >= 0) {
            QCOMPARE(table->item(row, column)->toolTip(), message);
            QVERIFY(table->item(row, column)->background() != QBrush());
            QVERIFY(table->item(row, column == 0 ? 1 : 0)->background() == QBrush());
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
        if (table && column >= 0)
            QVERIFY(table->item(row, column)->background() == QBrush());
        QCOMPARE(written(window.machines()[0]), before);
        QVERIFY(!window.isWindowModified());
        for (const char* allowed : {"cmdSave", "cmdSaveAs", "cmdRun"})
            QVERIFY2(window.findChild<QPushButton*>(allowed)->isEnabled(), allowed);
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
        window.findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(222.2);
        QVERIFY(window.isWindowModified());
        QVERIFY(window.save());
        QVERIFY(!window.isWindowModified());
        QCOMPARE(written(window.machines()[0]), fileText(path));
        QVERIFY(fileText(path).contains(QStringLiteral(R"("normal": 222.2,)")));

        window.newMachine();
        QCOMPARE(window.windowTitle(), QString::fromUtf8("新しい機種[*] - 機種比較"));
        const QString other = folder.filePath("light.json");
        QVERIFY(window.saveMachine(other));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("light.json[*] - 機種比較"));
        window.findChild<QSpinBox*>("spnNormalPerHour")->setValue(250);
        QVERIFY(window.save());
        QVERIFY(fileText(other).contains(QStringLiteral(R"("normal": 250,)")));
        auto* list = window.findChild<QListWidget*>("lstMachines");
        list->setCurrentRow(0);
        QCOMPARE(window.windowTitle(), QString::fromUtf8("st.json[*] - 機種比較"));

        // The list marks each edited machine, the caption the selected one.
        window.findChild<QSpinBox*>("spnSupportPerHour")->setValue(620);
        list->setCurrentRow(1);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(list->item(0)->text(), qText(window.machines()[0].name + " *"));
        QCOMPARE(list->item(1)->text(), qText(window.machines()[1].name));
        window.findChild<QLineEdit*>("txtName")->setText(QStringLiteral("Renamed"));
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
        window.findChild<QDoubleSpinBox*>("spnSupportOdds")->setValue(44.4);

        const ButtonAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(window.close(), closed);
        QCOMPARE(answerer.asked,
                 QStringList{QString::fromUtf8("「Loop kakuhen 1/319.7, 65% back into kakuhen」の"
                                               "変更を保存しますか?")});
        QStringList buttons = answerer.buttons;
        buttons.sort();
        QCOMPARE(buttons, QString::fromUtf8("キャンセル 保存(&S) 保存しない(&N)").split(u' '));
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(fileText(path) != before, saved);
    }

    // The window opens where it was left, at the size it had, and on the last file opened
    // or saved; a last file gone since leaves it on the first preset, without a word.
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
            window.findChild<QSpinBox*>("spnSupportPerHour")->setValue(555);
        }
        std::unique_ptr<ButtonAnswerer> answerer;
        const auto firstWords = [&] {
            QStringList words;
            for (const QString& text : answerer->asked)
                words << text.section(u' ', 0, 0);
            return words;
        };
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Cancel);
        window.removeMachine();
        QCOMPARE(window.machines().size(), std::size_t{3});
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Discard);
        window.removeMachine();
        QCOMPARE(window.machines().size(), std::size_t{2});
        QCOMPARE(firstWords(), QStringList{QString::fromUtf8("「Light")});

        list->setCurrentRow(1);
        window.findChild<QSpinBox*>("spnNormalPerHour")->setValue(222);
        window.show();
        answerer = std::make_unique<ButtonAnswerer>(QMessageBox::Discard);
        QVERIFY(window.close());
        QCOMPARE(firstWords(), QString::fromUtf8("「ST 「Loop").split(u' '));
    }

    // Another machine is chosen only once the field at fault is right: the edit is not lost.
    void keepsAMachineWithAFieldAtFaultChosen() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.openFiles(presets);
        auto* list = window.findChild<QListWidget*>("lstMachines");
        auto* spins = window.findChild<QDoubleSpinBox*>("spnSpinsPer1000");
        spins->setValue(0.5);
        {
            MessageBoxAnswerer answerer;
            list->setCurrentRow(0);
            QCOMPARE(list->currentRow(), 2);
            QCOMPARE(spins->value(), 0.5);
            QCOMPARE(answerer.seen.size(), std::size_t{1});
            QCOMPARE(answerer.seen[0].text,
                     QStringLiteral("spinsPer1000Yen: 0.5 is not a number from 1 to 10000"));
        }
        spins->setValue(16);
        list->setCurrentRow(0);
        QCOMPARE(spins->value(), 18.0);
        list->setCurrentRow(2);
        QCOMPARE(spins->value(), 16.0);

        // An edit at fault let go on closing leaves the form as the machine was.
        spins->setValue(0.5);
        window.show();
        const ButtonAnswerer discard(QMessageBox::Discard);
        QVERIFY(window.close());
        QCOMPARE(spins->value(), 16.0);
        QVERIFY(!window.findChild<QLabel*>("lblFault")->isVisibleTo(&window));
    }

    // Saving on closing with a field at fault names the fault and keeps the window open.
    void aFieldAtFaultKeepsTheWindowOpenWhenSavingOnClose() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.show();
        window.findChild<QDoubleSpinBox*>("spnSpinsPer1000")->setValue(0.5);
        const ButtonAnswerer answerer(QMessageBox::Save);
        QVERIFY(!window.close());
        QCOMPARE(answerer.asked.size(), 2);
        QCOMPARE(answerer.asked[1],
                 QStringLiteral("spinsPer1000Yen: 0.5 is not a number from 1 to 10000"));
        QVERIFY(window.isVisible());
    }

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
        QCOMPARE(written(window.machines()[0]), written(quilbo::presetMachines()[0]));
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

    // Every mnemonic is the window's only one of its letter, and a label's leads to its field.
    void eachMnemonicLeadsToOneControl() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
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
        QCOMPARE(taken.size(), 30);
    }

    // Tab goes through the controls as they are read, each table left by Tab in one step; of
    // the results, the page shown.
    void tabGoesThroughTheControlsInReadingOrder() {
        const quilbo::SettingsRecord settings;
        quilbo::testing::MemoryStore store;
        MachinesWindow window(settings, store, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QWidget*>("lstMachines")->setFocus();
        QStringList visited;
        for (int step = 0;
             step < 40 && !visited.contains(QApplication::focusWidget()->objectName()); ++step) {
            // The mode of each row comes after its table, in a box of no name.
            const QWidget* focus = QApplication::focusWidget();
            visited << (focus->objectName().isEmpty() ? focus->metaObject()->className()
                                                      : focus->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 QStringLiteral(
                     "lstMachines cmdOpen cmdSave cmdSaveAs cmdNew cmdRemove txtName spnNormalOdds "
                     "spnSupportOdds spnSpinsPer1000 spnSupportBalls spnNormalPerHour "
                     "spnSupportPerHour chkYuTime spnYuAfter spnYuSpins chkYuCountsJitan "
                     "spnBuyPrice spnSellPrice spnOwnShare tblNormal QComboBox QComboBox "
                     "cmdAddNormalRow cmdRemoveNormalRow tblSupport QComboBox QComboBox "
                     "cmdAddSupportRow cmdRemoveSupportRow spnPlays "
                     "spnHours cmdRun qt_tabwidget_tabbar tblComparison cmdCopyTable "
                     "cmdSaveTable")
                     .split(u' '));
    }

    // Esc closes the window as it closes any tool window, asking first about an edit.
    void escapeClosesTheWindow() {
        OpenAnalysisWindow program;
        quilbo::AnalysisWindow* analysis = program.analysis;
        analysis->findChild<QPushButton*>("cmdMachines")->click();
        auto* window = analysis->findChild<MachinesWindow*>();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(150);
        MessageBoxAnswerer cancelled;
        QTest::keyClick(window->findChild<QWidget*>("spnSellPrice"), Qt::Key_Escape);
        QCOMPARE(cancelled.seen.size(), std::size_t{1});
        QVERIFY(window->isVisible());
        window->findChild<QDoubleSpinBox*>("spnNormalOdds")->setValue(99.9);
        QVERIFY(!window->isWindowModified());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->findChild<QWidget*>("spnSellPrice"), Qt::Key_Escape);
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Windows replaces no file that is open.
        file.close();
        const auto read = quilbo::readMachineFile(std::string_view(text.constData(), text.size()));
        QVERIFY(std::holds_alternative<quilbo::TableMachine>(read));
        QCOMPARE(std::get<quilbo::TableMachine>(read).normalOdds, 199.5);

        // Whole numbers stay whole and decimals as given, from the options and from the form.
        window.findChild<QDoubleSpinBox*>("spnSupportBalls")->setValue(-2.3);
        window.findChild<QDoubleSpinBox*>("spnSpinsPer1000")->setValue(17.3);
        QVERIFY(window.save());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        for (const char* part : {R"("normal": 199.5,)", R"("buyPrice": 4,)", R"("sellPrice": 2.3,)",
                                 R"("supportBallsPerSpin": -2.3,)", R"("spinsPer1000Yen": 17.3,)"})
            QVERIFY2(saved.contains(QString::fromLatin1(part)), part);
    }
};

QTEST_MAIN(MachinesWindowTest)
#include "machineswindow_test.moc"
