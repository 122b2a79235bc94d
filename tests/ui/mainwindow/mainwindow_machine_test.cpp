// The machine the window plays: chosen from the tool menu, kept in the store and back at the
// next start, and told of when it no longer reads.

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <variant>

#include "analysis/machinefile/statemachinefile.h"
#include "fakes/messageboxanswerer.h"
#include "mainwindowrig.h"
#include "ui/presets/presetmachines.h"

using namespace quilbo;
using namespace quilbo::testing;

namespace {

constexpr const char* keptMachine = "Quilbo/MainWindow/Machine";

QByteArray presetText(const char* fileName) {
    QFile file(QStringLiteral(":/presets/") + QString::fromLatin1(fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no preset %s", fileName);
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QString readerMessage(const QByteArray& text) {
    const StateMachineFileResult read =
        readStateMachineFile(std::string_view(text.constData(), text.size()));
    return QString::fromStdString(std::get<MachineFileError>(read).message());
}

QAction* checkedEntry(const MainWindowRig& rig) {
    for (QAction* entry : rig.child<QMenu>("mnuMachine")->actions())
        if (entry->isChecked())
            return entry;
    return nullptr;
}

} // namespace

class MainWindowMachineTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void theMenuOffersTheOptionsMachineEachPresetAndAFile() {
        QVERIFY(rig->open());
        QStringList entries;
        for (const QAction* entry : rig->child<QMenu>("mnuMachine")->actions())
            entries << (entry->isSeparator() ? QStringLiteral("-")
                                             : entry->objectName() + " " + entry->text() +
                                                   (entry->isVisible() ? "" : " (hidden)"));
        QStringList expected{utf8(u8"mnuStandardMachine 標準の台(&S)"), "-"};
        for (const PresetMachine& preset : presetMachines())
            expected << "mnuPreset:" + QString::fromStdString(preset.fileName) + " " +
                            QString::fromStdString(preset.document.machine.name);
        expected << "-"
                 << "mnuChosenFile  (hidden)" << utf8(u8"mnuMachineFile ファイルから開く(&O)...");
        QCOMPARE(entries, expected);
        QVERIFY(presetMachines().size() >= 3);
        QCOMPARE(checkedEntry(*rig), rig->action("mnuStandardMachine"));
        QCOMPARE(rig->window->machineChoice(), MachineChoice{});
        QVERIFY(rig->store.writes.empty());
    }

    void aPresetIsKeptUntilTheStandardMachineRemovesIt() {
        QVERIFY(rig->open());
        rig->action("mnuPreset:st-with-jitan.json")->trigger();
        QCOMPARE(rig->store.values.at(keptMachine), std::string("preset:st-with-jitan.json"));
        QCOMPARE(checkedEntry(*rig), rig->action("mnuPreset:st-with-jitan.json"));

        rig->window.reset();
        QVERIFY(rig->open());
        const MachineChoice preset{MachineChoice::Kind::preset, "st-with-jitan.json"};
        QCOMPARE(rig->window->machineChoice(), preset);
        QCOMPARE(checkedEntry(*rig), rig->action("mnuPreset:st-with-jitan.json"));

        rig->action("mnuStandardMachine")->trigger();
        QVERIFY(!rig->store.values.contains(keptMachine));
        QCOMPARE(rig->window->machineChoice(), MachineChoice{});
        rig->window.reset();
        QVERIFY(rig->open());
        QCOMPARE(rig->window->machineChoice(), MachineChoice{});
        QCOMPARE(checkedEntry(*rig), rig->action("mnuStandardMachine"));
    }

    void aFileIsKeptByItsPathAndOneThatNoLongerReadsGivesTheStandardMachine() {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("台&1.json"));
        QVERIFY(writeFile(path, presetText("loop-kakuhen.json")));
        QVERIFY(rig->open());
        const MachineChoice file{MachineChoice::Kind::file, path.toStdString()};
        rig->window->chooseMachine(file);
        QCOMPARE(rig->store.values.at(keptMachine), "file:" + path.toStdString());
        QAction* shown = rig->action("mnuChosenFile");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("台&&1.json"));
        QCOMPARE(shown->toolTip(), path);
        QCOMPARE(checkedEntry(*rig), shown);

        rig->window.reset();
        QVERIFY(rig->open());
        QCOMPARE(rig->window->machineChoice(), file);

        const QByteArray spoilt = R"({"schema": "quilbo-machine/2", "name": 5})";
        const QString notThere = path + QStringLiteral(": 読めません");
        const std::pair<QByteArray, QString> faults[] = {
            {spoilt, path + ": " + readerMessage(spoilt)},
            {QByteArray(), notThere},
        };
        for (const auto& [text, fault] : faults) {
            if (text.isEmpty())
                QVERIFY(QFile::remove(path));
            else
                QVERIFY(writeFile(path, text));
            rig->window.reset();
            MessageBoxAnswerer answerer;
            QVERIFY(rig->open());
            QTRY_COMPARE(answerer.seen.size(), std::size_t{1});
            QCOMPARE(answerer.seen[0].text,
                     utf8(u8"選んであった台を読めなかったため、標準の台で遊びます。\n") + fault);
            QCOMPARE(rig->window->machineChoice(), MachineChoice{});
            QCOMPARE(checkedEntry(*rig), rig->action("mnuStandardMachine"));
            QCOMPARE(rig->text("lblMode"), utf8(u8"当たり率：1/315.5  通常"));
            // Kept, for a file on a drive that is back next time.
            QCOMPARE(rig->store.values.at(keptMachine), "file:" + path.toStdString());
        }
    }

    void aFileThatDoesNotReadIsRefusedWithTheReadersMessage() {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.json"));
        const QByteArray bad = presetText("loop-kakuhen.json").replace("319.7", "-3");
        QVERIFY(writeFile(path, bad));
        QVERIFY(rig->open());
        rig->action("mnuPreset:loop-kakuhen.json")->trigger();
        const auto writes = rig->store.writes.size();
        MessageBoxAnswerer answerer;
        rig->window->chooseMachine({MachineChoice::Kind::file, path.toStdString()});
        QCOMPARE(answerer.seen.size(), std::size_t{1});
        QCOMPARE(answerer.seen[0].text, path + ": " + readerMessage(bad));
        QCOMPARE(rig->window->machineChoice().name, std::string("loop-kakuhen.json"));
        QCOMPARE(checkedEntry(*rig), rig->action("mnuPreset:loop-kakuhen.json"));
        QCOMPARE(rig->store.writes.size(), writes);
    }
};

QTEST_MAIN(MainWindowMachineTest)
#include "mainwindow_machine_test.moc"
