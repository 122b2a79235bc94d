// The slump graph and the analysis beside a running play, their keys and the options they
// follow, and the machines window's edits when the program ends.

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "fakes/messageboxanswerer.h"
#include "mainwindowrig.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/machines/machineswindow.h"
#include "ui/slumpgraph/slumpgraphwindow.h"

using namespace quilbo;
using namespace quilbo::testing;

class MainWindowToolWindowsTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void toolWindowsOpenBesideARunningPlay() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        const QList<QAction*> tools = rig->child<QMenu>("mnuTool")->actions();
        QStringList entries;
        for (const QAction* entry : tools)
            entries << entry->objectName() + " " + entry->text();
        QCOMPARE(entries, (QStringList{utf8(u8"mnuOption オプション(&O)..."),
                                       utf8(u8"mnuGraph スランプグラフ(&G)..."),
                                       utf8(u8"mnuSimulation 収支シミュレーション(&M)..."),
                                       utf8(u8"mnuMachine 台を選ぶ(&K)")}));

        rig->action("mnuStart")->trigger();
        rig->action("mnuGraph")->trigger();
        rig->action("mnuSimulation")->trigger();
        auto* graph = rig->window->findChild<SlumpGraphWindow*>();
        auto* analysis = rig->window->findChild<AnalysisWindow*>();
        QVERIFY(graph && graph->isVisible() && graph->isWindow());
        QVERIFY(analysis && analysis->isVisible() && analysis->isWindow());
        QVERIFY(!QApplication::activeModalWidget());
        verifyRunState(*rig, true);

        const int draws = rig->random.draws;
        rig->playUntilDraws(draws + 20);
        rig->action("mnuGraph")->trigger();
        QCOMPARE(rig->window->findChildren<SlumpGraphWindow*>().size(), 1);
        rig->action("mnuStop")->trigger();
        verifyRunState(*rig, false);
    }

    void optionsOkMarksTheAnalysisOfAnotherMachineOld() {
        QVERIFY(rig->open());
        rig->action("mnuSimulation")->trigger();
        auto* analysis = rig->window->findChild<AnalysisWindow*>();
        QVERIFY(analysis);
        analysis->findChild<QLineEdit*>("txtHours")->setText("1");
        analysis->findChild<QLineEdit*>("txtPlays")->setText("50");
        QSignalSpy finished(analysis, &AnalysisWindow::runFinished);
        analysis->startRun();
        QVERIFY(finished.wait(30'000));
        QVERIFY(!analysis->showsOldResults());

        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>("txtopt101")->setText("250");
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        rig->action("mnuOption")->trigger();
        QCOMPARE(rig->settings.normalOdds, 250.0f);
        QVERIFY(analysis->showsOldResults());
    }

    void escAndCtrlWCloseTheToolWindows() {
        QVERIFY(rig->open());
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            rig->action("mnuGraph")->trigger();
            auto* graph = rig->window->findChild<SlumpGraphWindow*>();
            QVERIFY(QTest::qWaitForWindowActive(graph));
            // The graph has no control of its own: the window takes the keys.
            QTRY_COMPARE(QApplication::focusWidget(), graph);
            QTest::keySequence(graph, key);
            QTRY_VERIFY(!graph->isVisible());

            rig->action("mnuSimulation")->trigger();
            auto* analysis = rig->window->findChild<AnalysisWindow*>();
            QVERIFY(QTest::qWaitForWindowActive(analysis));
            QTest::keySequence(QApplication::focusWidget(), key);
            QTRY_VERIFY(!analysis->isVisible());
        }
    }

    // Ending the program with an edited machine asks about it first, as closing the machines
    // window does, and a cancel keeps the program; with no edit the main window closes as
    // ever. The end button ends the program at once in either case, asking nothing.
    void endingTheProgramAsksAboutTheMachinesEdits_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        for (const char* way : {"close button", "mnuEnd"}) {
            QTest::addRow("%s, saving", way)
                << way << true << int(QMessageBox::Save) << true << true;
            QTest::addRow("%s, not saving", way)
                << way << true << int(QMessageBox::Discard) << true << false;
            QTest::addRow("%s, cancelled", way)
                << way << true << int(QMessageBox::Cancel) << false << false;
            QTest::addRow("%s, no edit", way)
                << way << false << int(QMessageBox::Cancel) << true << false;
        }
        for (const bool edited : {true, false})
            QTest::addRow("cmdEnd, %s", edited ? "edited" : "no edit")
                << "cmdEnd" << edited << int(QMessageBox::Cancel) << false << false;
    }
    void endingTheProgramAsksAboutTheMachinesEdits() {
        QFETCH(QString, way);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QVERIFY(rig->open());
        rig->action("mnuSimulation")->trigger();
        rig->window->findChild<AnalysisWindow*>()->findChild<QPushButton*>("cmdMachines")->click();
        auto* machines = rig->window->findChild<MachinesWindow*>();
        QVERIFY(machines && machines->isVisible());
        QTemporaryDir folder;
        const QString path = folder.filePath("machine.json");
        QVERIFY(machines->saveMachine(path));
        const auto text = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = text();
        if (edited)
            machines->findChild<QLineEdit*>("txtName")->setText(utf8(u8"改造した台"));
        QCOMPARE(machines->isWindowModified(), edited);

        const MessageBoxAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        if (way == "close button")
            rig->window->windowHandle()->close();
        else if (way == "mnuEnd")
            rig->action("mnuEnd")->trigger();
        else
            rig->button("cmdEnd")->click();
        QStringList asked;
        for (const MessageBoxAnswerer::Seen& box : answerer.seen)
            asked << box.text;
        QCOMPARE(asked, edited && way != "cmdEnd"
                            ? QStringList{utf8(u8"「改造した台」の変更を保存しますか?")}
                            : QStringList{});
        QCOMPARE(rig->window->isVisible(), !closed);
        QCOMPARE(rig->endCalls, way == "cmdEnd" ? 1 : 0);
        // An edit asked about leaves the machines window closed, or open on a cancel.
        QCOMPARE(machines->isVisible(), !edited || way == "cmdEnd" || !closed);
        QCOMPARE(text() != before, saved);
    }
};

QTEST_MAIN(MainWindowToolWindowsTest)
#include "mainwindow_toolwindows_test.moc"
