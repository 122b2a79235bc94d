#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "fakes/manualtime.h"
#include "fakes/paintcounter.h"
#include "ui/widgets/framepacer.h"

namespace quilbo {

namespace {

using namespace std::chrono_literals;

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

// A window with one label, paced by time that the test moves on.
struct Rig {
    testing::ManualTime time;
    QWidget window;
    PaintedLabel* label = new PaintedLabel(QStringLiteral("0"), &window);
    testing::PaintCounter paints;
    int requests = 0;
    int catchUps = 0;
    int requestsCaughtUp = 0;
    FramePacer* pacer = new FramePacer(
        window,
        [this] {
            ++catchUps;
            requestsCaughtUp = requests;
        },
        time);

    Rig() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        label->installEventFilter(&paints);
        window.resize(200, 60);
    }

    // Shown, with the paints of its showing done.
    bool open() {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        time.advance(4 * frame());
        paints.paints = 0;
        return true;
    }

    std::chrono::nanoseconds frame() const { return pacer->frameInterval(); }

    // The frames that fit in `elapsed`, with one begun at either end.
    int framesIn(std::chrono::nanoseconds elapsed) const {
        return static_cast<int>(std::ceil(static_cast<double>(elapsed.count()) /
                                          static_cast<double>(frame().count()))) +
               1;
    }

    // Runs `step` every millisecond for `elapsed`.
    template <class Step> void everyMillisecond(std::chrono::milliseconds elapsed, Step step) {
        for (auto ms = 0ms; ms < elapsed; ms += 1ms) {
            step();
            time.advance(1ms);
        }
    }
};

} // namespace

class FramePacerTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAtMostOnceAFrameAndEndOnTheLatest() {
        Rig rig;
        QVERIFY(rig.open());
        int changes = 0;
        rig.everyMillisecond(300ms, [&] { rig.label->setText(QString::number(++changes)); });
        const QString counts =
            QStringLiteral("%1 paints of %2 changes").arg(rig.paints.paints).arg(changes);
        QVERIFY2(rig.paints.paints <= rig.framesIn(300ms), qPrintable(counts));
        // Changes that never stop still reach the screen, a frame apart.
        QVERIFY2(rig.paints.paints >= rig.framesIn(300ms) - 3, qPrintable(counts));
        // The last change is painted too, once its frame ends.
        rig.time.advance(rig.frame());
        QCOMPARE(rig.label->painted, QString::number(changes));
    }

    void catchesUpOnceAFrameAndAtTheEnd() {
        Rig rig;
        QVERIFY(rig.open());
        rig.everyMillisecond(300ms, [&] {
            ++rig.requests;
            rig.pacer->requestCatchUp();
        });
        QVERIFY(rig.requests > rig.framesIn(300ms));
        QVERIFY2(rig.catchUps <= rig.framesIn(300ms),
                 qPrintable(QStringLiteral("%1 catch-ups").arg(rig.catchUps)));
        QVERIFY(rig.catchUps >= rig.framesIn(300ms) - 3);
        rig.time.advance(rig.frame());
        QCOMPARE(rig.requestsCaughtUp, rig.requests);
        const int caughtUp = rig.catchUps;
        rig.time.advance(50ms);
        QCOMPARE(rig.catchUps, caughtUp);
    }

    void aFlushCatchesUpAtOnceAndOnlyWhenAsked() {
        Rig rig;
        QVERIFY(rig.open());
        rig.pacer->flush();
        QCOMPARE(rig.catchUps, 0);
        rig.pacer->requestCatchUp(); // the first frame starts at once, from the event loop
        QCOMPARE(rig.catchUps, 0);
        rig.time.advance(0ms);
        QCOMPARE(rig.catchUps, 1);
        rig.pacer->requestCatchUp(); // within that frame: it waits
        rig.pacer->flush();
        QCOMPARE(rig.catchUps, 2);
        rig.time.advance(50ms);
        QCOMPARE(rig.catchUps, 2);
    }

    // Work asked for within a frame of the last waits for that frame's end, to the millisecond
    // after it.
    void workAskedWithinAFrameWaitsForItsEnd() {
        Rig rig;
        QVERIFY(rig.open());
        rig.pacer->requestCatchUp();
        rig.time.advance(0ms);
        QCOMPARE(rig.catchUps, 1);
        rig.time.advance(5ms);
        rig.pacer->requestCatchUp();
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(rig.frame() - 5ms);
        rig.time.advance(rest - 1ms);
        QCOMPARE(rig.catchUps, 1);
        rig.time.advance(1ms);
        QCOMPARE(rig.catchUps, 2);
    }
};

} // namespace quilbo

QTEST_MAIN(quilbo::FramePacerTest)
#include "framepacer_test.moc"
