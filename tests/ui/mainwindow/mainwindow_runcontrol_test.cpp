// Starting, pausing, resetting and ending a play, and when its spins come.

#include <QSignalSpy>
#include <QTimer>

#include "mainwindowrig.h"
#include "platform/display/timerslack.h"

using namespace quilbo;
using namespace quilbo::testing;
using namespace std::chrono_literals;

class MainWindowRunControlTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    void playButtonTogglesByItsCaption() {
        QVERIFY(rig->open());
        QTest::mouseClick(rig->button("cmdPlay"), Qt::LeftButton);
        verifyRunState(*rig, true);
        QTest::mouseClick(rig->button("cmdPlay"), Qt::LeftButton);
        verifyRunState(*rig, false);
    }

    void shortcutsOfDisabledEntriesDoNothing_data() {
        QTest::addColumn<bool>("runningBefore");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("runningAfter");
        QTest::newRow("Ctrl+S while paused") << false << int(Qt::Key_S) << true;
        QTest::newRow("Ctrl+S while running") << true << int(Qt::Key_S) << true;
        QTest::newRow("Ctrl+P while running") << true << int(Qt::Key_P) << false;
        QTest::newRow("Ctrl+P while paused") << false << int(Qt::Key_P) << false;
    }
    void shortcutsOfDisabledEntriesDoNothing() {
        QFETCH(bool, runningBefore);
        QFETCH(int, key);
        QFETCH(bool, runningAfter);
        QVERIFY(rig->open());
        if (runningBefore)
            rig->window->startPlay();
        QSignalSpy starts(rig->action("mnuStart"), &QAction::triggered);
        QSignalSpy stops(rig->action("mnuStop"), &QAction::triggered);
        pressKey(rig->window.get(), Qt::Key(key), Qt::ControlModifier);
        verifyRunState(*rig, runningAfter);
        QCOMPARE(starts.count() + stops.count(), runningBefore == runningAfter ? 0 : 1);
    }

    void resetKeepsTheRunState_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("trigger");
        for (const bool running : {false, true}) {
            for (const char* trigger : {"Ctrl+R", "mnuReset", "cmdReset"}) {
                const QString row =
                    QString::fromLatin1(trigger) + (running ? " running" : " paused");
                QTest::newRow(qPrintable(row)) << running << QString::fromLatin1(trigger);
            }
        }
    }
    void resetKeepsTheRunState() {
        QFETCH(bool, running);
        QFETCH(QString, trigger);
        rig->store.set("Opt001", "20");
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->playUntilDraws(3);
        if (!running)
            rig->window->pausePlay();
        QVERIFY(rig->text("lblKaiten") != utf8("[ 0 ]  0 / 0"));

        if (trigger == "Ctrl+R")
            pressKey(rig->window.get(), Qt::Key_R, Qt::ControlModifier);
        else if (trigger == "mnuReset")
            rig->action("mnuReset")->trigger();
        else
            QTest::mouseClick(rig->button("cmdReset"), Qt::LeftButton);

        QCOMPARE(rig->text("lblKaiten"), utf8("[ 0 ]  0 / 0"));
        QCOMPARE(rig->text("lblTousi"), utf8(u8"0 円"));
        verifyRunState(*rig, running);
        const int drawsAtReset = rig->random.draws;
        if (!running) {
            rig->time.advance(60ms);
            QCOMPARE(rig->random.draws, drawsAtReset);
            return;
        }
        // The play goes on from a cleared record: its first spin buys balls again.
        rig->playUntilDraws(drawsAtReset + 1);
        rig->window->pausePlay();
        const int spins = rig->random.draws - drawsAtReset;
        QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spins));
        QCOMPARE(rig->text("lblTousi"), utf8(u8"-1000 円"));
    }

    void firstSpinComesAfterOneInterval() {
        rig->store.set("Opt001", "200");
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->time.advance(150ms);
        QCOMPARE(rig->random.draws, 0);
        rig->time.advance(49ms);
        QCOMPARE(rig->random.draws, 0);
        rig->time.advance(1ms);
        QCOMPARE(rig->random.draws, 1);
        rig->window->pausePlay();
        QCOMPARE(rig->text("lblKaiten"), utf8(" [ 0 ]  1 / 1"));
    }

    // Slower than the frames, nothing waits for one: a spin's texts are there once its tick ran.
    void aSlowSpinShowsItsTextsWhenItsTickHasRun() {
        rig->store.set("Opt001", "50");
        QVERIFY(rig->open());
        const int ticksBefore = rig->timer1()->ticks();
        rig->window->startPlay();
        for (int spin = 1; spin <= 3; ++spin) {
            rig->time.advance(50ms);
            QCOMPARE(rig->timer1()->ticks(), ticksBefore + spin);
            QCOMPARE(rig->random.draws, spin);
            QCOMPARE(rig->text("lblKaiten"), QStringLiteral(" [ 0 ]  %1 / %1").arg(spin));
        }
        rig->window->pausePlay();
    }

    void spinsGoOnBehindAModalDialog_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("About") << "mnuAbout"
                               << "frmAbout";
        QTest::newRow("Options") << "mnuOption"
                                 << "frmOption";
    }
    void spinsGoOnBehindAModalDialog() {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();

        QString openedName;
        QWidget* openedOwner = nullptr;
        int drawsAtOpen = -1;
        int drawsAtClose = -1;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            openedName = modal->objectName();
            openedOwner = modal->parentWidget();
            drawsAtOpen = rig->random.draws;
            rig->time.advance(200ms);
            drawsAtClose = rig->random.draws;
            modal->close();
        });
        rig->action(qPrintable(command))->trigger();

        QCOMPARE(openedName, dialog);
        QCOMPARE(openedOwner, rig->window.get());
        QVERIFY2(drawsAtClose == drawsAtOpen + 200,
                 qPrintable(QStringLiteral("%1 -> %2").arg(drawsAtOpen).arg(drawsAtClose)));
        verifyRunState(*rig, true);
    }

    // Spins faster than the screen's frames may wake the window late and play together.
    void timersMayComeLateOnlyWhileSpinningFasterThanTheFrames() {
#if !defined(__linux__)
        QSKIP("only Linux lets a thread's timers come late");
#endif
        const auto usual = TimerSlack::current();
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        const auto frame = std::chrono::nanoseconds(
            static_cast<std::int64_t>(1e9 / rig->window->screen()->refreshRate()));
        QCOMPARE(TimerSlack::current(), usual);
        rig->window->startPlay();
        QVERIFY(TimerSlack::current() >= frame / 3 && TimerSlack::current() <= frame);
        rig->window->setSpinInterval(200);
        QCOMPARE(TimerSlack::current(), usual);
        rig->window->setSpinInterval(1);
        QVERIFY(TimerSlack::current() > usual);
        rig->window->pausePlay();
        QCOMPARE(TimerSlack::current(), usual);
    }

    void endButtonEndsBeforeAnotherSpin() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->playUntilDraws(5);
        QTest::mouseClick(rig->button("cmdEnd"), Qt::LeftButton);
        QCOMPARE(rig->endCalls, 1);
        QCOMPARE(rig->drawsAtEnd, rig->random.draws);
        rig->time.advance(50ms);
        QCOMPARE(rig->random.draws, rig->drawsAtEnd);
        QVERIFY(rig->window->isVisible());
    }

    void endEntryClosesTheWindowAndSavesNothing() {
        QVERIFY(rig->open());
        rig->window->startPlay();
        rig->action("mnuEnd")->trigger();
        QVERIFY(!rig->window->isVisible());
        QCOMPARE(rig->endCalls, 0);
        QVERIFY(rig->store.writes.empty());
    }

    void spinIntervalLeavesTheTimerAsItWas() {
        QVERIFY(rig->open());
        DisplaySurface& display = *rig->window;
        display.setSpinInterval(30);
        QCOMPARE(rig->spinInterval(), 30);
        QVERIFY(!rig->running());
        rig->window->startPlay();
        display.setSpinInterval(40);
        QCOMPARE(rig->spinInterval(), 40);
        QVERIFY(rig->running());
    }
};

QTEST_MAIN(MainWindowRunControlTest)
#include "mainwindow_runcontrol_test.moc"
