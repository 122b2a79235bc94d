#include <QTest>
#include <QWidget>

#include "fakes/paintcounter.h"
#include "platform/display/firstpaint.h"

namespace quilbo {

class FirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaintOnly() {
        QWidget window;
        window.resize(200, 100);
        testing::PaintCounter counter;
        window.installEventFilter(&counter);
        int runs = 0;
        int paintsBefore = 0;
        afterFirstPaint(window, [&] {
            ++runs;
            paintsBefore = counter.paints;
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QCOMPARE(paintsBefore, 1);
        const int painted = counter.paints;
        window.repaint();
        window.update();
        QTRY_VERIFY(counter.paints >= painted + 2);
        QCoreApplication::processEvents(); // what a later paint would have queued
        QCOMPARE(runs, 1);
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::FirstPaintTest)
#include "firstpaint_test.moc"
