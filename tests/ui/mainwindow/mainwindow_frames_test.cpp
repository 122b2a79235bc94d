// What the screen and the taskbar hear of a fast play: the latest once a frame, and the
// minimized caption ten times a second.

#include <QSignalSpy>

#include "fakes/paintcounter.h"
#include "mainwindowrig.h"

using namespace quilbo;
using namespace quilbo::testing;
using namespace std::chrono_literals;

class MainWindowFramesTest : public MainWindowSuite {
    Q_OBJECT

private slots:
    // At 1 ms every spin writes the window, which passes on only the latest, once a frame.
    void theScreenHearsOfTheSpinsOnceAFrame_data() {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("visible") << false;
        QTest::newRow("minimized") << true;
    }
    void theScreenHearsOfTheSpinsOnceAFrame() {
        QFETCH(bool, minimized);
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        MainWindow& window = *rig->window;
        if (minimized) {
            window.setWindowState(Qt::WindowMinimized);
            QVERIFY(window.isMinimized());
        }
        PaintCounter paints;
        rig->label("lblKaiten")->installEventFilter(&paints);
        QSignalSpy titles(&window, &QWidget::windowTitleChanged);

        constexpr std::chrono::milliseconds played = 400ms;
        window.startPlay();
        rig->time.advance(played);
        window.pausePlay();
        const qint64 elapsed = played.count();

        const int frames = static_cast<int>(elapsed * window.screen()->refreshRate() / 1000) + 2;
        QCOMPARE(rig->random.draws, 400);
        QVERIFY2(rig->random.draws > 2 * frames, qPrintable(QString::number(rig->random.draws)));
        QVERIFY2(paints.paints <= frames, qPrintable(QString::number(paints.paints)));
        // The caption ten times a second at most, and once more for the pause, which shows the
        // last spin at once.
        QVERIFY2(titles.count() <= static_cast<int>(elapsed / 100) + 2,
                 qPrintable(QString::number(titles.count())));
        const QString spinText = QStringLiteral(" [ 0 ]  %1 / %1").arg(rig->random.draws);
        QCOMPARE(rig->text("lblKaiten"), spinText);
        QCOMPARE(window.windowTitle(), minimized ? spinText : QStringLiteral("Quilbo"));
    }

    void minimizedCaptionShowsTheCounter() {
        rig->store.set("Opt001", "1");
        QVERIFY(rig->open());
        MainWindow& window = *rig->window;

        window.setWindowState(Qt::WindowMinimized);
        QVERIFY(window.isMinimized());
        rig->time.advance(30ms);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));

        window.startPlay();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
        QVERIFY(rig->advanceUntil(
            [&] { return window.windowTitle().startsWith(QStringLiteral(" [ 0 ]  ")); }));
        const QString first = window.windowTitle();
        const auto firstShown = rig->time.now();
        QVERIFY(rig->advanceUntil([&] { return window.windowTitle() != first; }));
        // A tenth of a second apart at the least, within the millisecond steps of the test.
        QVERIFY(rig->time.now() - firstShown >= 99ms);
        window.pausePlay();
        QCOMPARE(window.windowTitle(), rig->text("lblKaiten"));

        window.startPlay();
        window.setWindowState(Qt::WindowNoState);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
        const int draws = rig->random.draws;
        rig->playUntilDraws(draws + 10);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilbo"));
    }
};

QTEST_MAIN(MainWindowFramesTest)
#include "mainwindow_frames_test.moc"
