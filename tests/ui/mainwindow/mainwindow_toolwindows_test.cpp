// The slump graph and the analysis beside a running play, their keys and the options they
// follow.

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "mainwindowrig.h"
#include "ui/analysis/analysiswindow.h"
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
                                       utf8(u8"mnuSimulation 収支シミュレーション(&M)...")}));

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
};

QTEST_MAIN(MainWindowToolWindowsTest)
#include "mainwindow_toolwindows_test.moc"
