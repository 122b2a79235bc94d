#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "fakes/paintcounter.h"
#include "ui/widgets/framepacer.h"

namespace quilbo {

namespace {

// Keeps the text it last painted.
class PaintedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QString painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted = text();
        QLabel::paintEvent(event);
    }
};

// A window with one label, changed every millisecond for a while.
struct Rig {
    QWidget window;
    PaintedLabel* label = new PaintedLabel(QStringLiteral("0"), &window);
    testing::PaintCounter paints;
    int requests = 0;
    int catchUps = 0;
    int requestsCaughtUp = 0;
    FramePacer* pacer = new FramePacer(window, [this] {
        ++catchUps;
        requestsCaughtUp = requests;
    });

    Rig() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        label->installEventFilter(&paints);
        window.resize(200, 60);
    }

    bool open() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // The frames that fit in `elapsed`, with one begun at either end.
    int framesIn(qint64 elapsedNs) const {
        return static_cast<int>(std::ceil(static_cast<double>(elapsedNs) /
                                          static_cast<double>(pacer->frameInterval().count()))) +
               1;
    }
};

// Runs `step` every millisecond for `ms` milliseconds of the event loop; returns the time.
template <class Step> qint64 everyMillisecond(int ms, Step step) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, step);
    QElapsedTimer clock;
    clock.start();
    timer.start();
    QTest::qWait(ms);
    timer.stop();
    return clock.nsecsElapsed();
}

} // namespace

class FramePacerTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAtMostOnceAFrameAndEndOnTheLatest() {
        Rig rig;
        QVERIFY(rig.open());
        QTest::qWait(50);
        rig.paints.paints = 0;
        int changes = 0;
        const qint64 elapsed =
            everyMillisecond(300, [&] { rig.label->setText(QString::number(++changes)); });
        QVERIFY2(
            rig.paints.paints <= rig.framesIn(elapsed),
            qPrintable(
                QStringLiteral("%1 paints of %2 changes").arg(rig.paints.paints).arg(changes)));
        QVERIFY(rig.paints.paints > 1);
        // The last change is painted too, once its frame ends.
        QTRY_COMPARE(rig.label->painted, QString::number(changes));
    }

    void catchesUpOnceAFrameAndAtTheEnd() {
        Rig rig;
        QVERIFY(rig.open());
        const qint64 elapsed = everyMillisecond(300, [&] {
            ++rig.requests;
            rig.pacer->requestCatchUp();
        });
        QVERIFY(rig.requests > rig.framesIn(elapsed));
        QVERIFY2(rig.catchUps <= rig.framesIn(elapsed),
                 qPrintable(QStringLiteral("%1 catch-ups").arg(rig.catchUps)));
        QTRY_COMPARE(rig.requestsCaughtUp, rig.requests);
        const int caughtUp = rig.catchUps;
        QTest::qWait(50);
        QCOMPARE(rig.catchUps, caughtUp);
    }

    void aFlushCatchesUpAtOnceAndOnlyWhenAsked() {
        Rig rig;
        QVERIFY(rig.open());
        rig.pacer->flush();
        QCOMPARE(rig.catchUps, 0);
        rig.pacer->requestCatchUp(); // the first frame starts at once, from the event loop
        QTRY_COMPARE(rig.catchUps, 1);
        rig.pacer->requestCatchUp(); // within that frame: it waits
        rig.pacer->flush();
        QCOMPARE(rig.catchUps, 2);
        QTest::qWait(50);
        QCOMPARE(rig.catchUps, 2);
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::FramePacerTest)
#include "framepacer_test.moc"
