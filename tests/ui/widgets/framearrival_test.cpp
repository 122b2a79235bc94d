#include <QTest>
#include <vector>

#include "ui/widgets/framedplacement.h"

namespace quilbo {

namespace {

using Next = FrameArrival::Next;

// One thing that happens to a placement: it places the window (from before to frame), the
// window manager reports the window at frame, or the margins are looked at between reports.
struct Step {
    enum Kind { Placed, Reported, Polled } kind;
    QMargins margins;
    QRect frame;
    Next next;
    QRect before = {};
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

const QMargins none;
const QMargins titled(1, 20, 1, 1);
const QRect shown(367, 316, 546, 391);
const QRect framedThere = shown.marginsAdded(titled);
const QRect centred(366, 306, 548, 412);
const QRect elsewhere(100, 80, 548, 412);

} // namespace

class FrameArrivalTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIsPlacedAgainUntilItStandsFramedWherePlaced() {
        const std::vector<Case> cases{
            {"the frame comes with a move",
             {{Step::Placed, none, shown, Next::Wait, QRect(0, 0, 546, 391)},
              {Step::Reported, none, shown, Next::Wait},
              {Step::Reported, titled, framedThere, Next::Place},
              {Step::Placed, titled, centred, Next::Wait, framedThere},
              {Step::Reported, titled, centred, Next::Done}}},
            {"the frame comes after the last move, with none of its own",
             {{Step::Placed, none, shown, Next::Wait, QRect(0, 0, 546, 391)},
              {Step::Reported, none, shown, Next::Wait},
              {Step::Polled, none, {}, Next::Wait},
              {Step::Polled, titled, {}, Next::Place},
              {Step::Placed, titled, centred, Next::Wait, framedThere},
              {Step::Polled, titled, {}, Next::Wait},
              {Step::Reported, titled, centred, Next::Done}}},
            {"the window manager puts the framed window elsewhere after the placement",
             {{Step::Placed, titled, centred, Next::Wait, elsewhere},
              {Step::Reported, titled, elsewhere, Next::Place},
              {Step::Placed, titled, centred, Next::Wait, elsewhere},
              {Step::Reported, titled, centred, Next::Done}}},
            {"a window manager that will not have it so gets its way at last",
             {{Step::Placed, titled, centred, Next::Wait, elsewhere},
              {Step::Reported, titled, elsewhere, Next::Place},
              {Step::Reported, titled, elsewhere, Next::Place},
              {Step::Reported, titled, elsewhere, Next::Place},
              {Step::Reported, titled, elsewhere, Next::Done}}},
            {"a framed window already in place is done at once",
             {{Step::Placed, titled, centred, Next::Done, centred}}},
            {"an shown window in place still waits for its frame",
             {{Step::Placed, none, shown, Next::Wait, shown}}},
            {"with no frame yet a move elsewhere is the window manager's first placing",
             {{Step::Placed, none, shown, Next::Wait, QRect(0, 0, 546, 391)},
              {Step::Reported, none, QRect(0, 0, 546, 391), Next::Wait}}},
            {"a frame that changes again is placed by again",
             {{Step::Placed, titled, centred, Next::Wait, elsewhere},
              {Step::Reported, QMargins(4, 24, 4, 4), centred, Next::Place}}},
        };
        for (const Case& each : cases) {
            FrameArrival arrival;
            int number = 0;
            for (const Step& step : each.steps) {
                ++number;
                const Next next = step.kind == Step::Placed
                                      ? arrival.placed(step.margins, step.before, step.frame)
                                  : step.kind == Step::Reported
                                      ? arrival.reported(step.margins, step.frame)
                                      : arrival.polled(step.margins);
                QVERIFY2(next == step.next,
                         qPrintable(QStringLiteral("%1, step %2").arg(each.name).arg(number)));
            }
        }
    }
};

} // namespace quilbo

QTEST_GUILESS_MAIN(quilbo::FrameArrivalTest)
#include "framearrival_test.moc"
