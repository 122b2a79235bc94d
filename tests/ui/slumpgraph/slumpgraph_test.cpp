#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "app/programwindows.h"
#include "engine/playlimits.h"
#include "fakes/manualtime.h"
#include "fakes/memorystore.h"
#include "fakes/paintcounter.h"
#include "fakes/playdriver.h"
#include "platform/display/fonts.h"
#include "session/slumpseries.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/slumpgraph/slumpgraphpicture.h"
#include "ui/slumpgraph/slumpgraphwindow.h"

using namespace quilbo;
using namespace std::chrono_literals;
using quilbo::testing::ManualTime;
using quilbo::testing::MemoryStore;
using quilbo::testing::PaintCounter;
using quilbo::testing::PlayDriver;
using quilbo::testing::RecordingSound;
using quilbo::testing::ScriptedRandom;

namespace {

using Colours = SlumpGraphColours;

// A play through the real engine whose hits fall where the test says, fed to a series.
struct ScriptedPlay {
    PlayDriver driver;
    // Shared with the graph window, so the series can outlive this play;
    // keepsItsSeriesWhenThePlayEndsFirst depends on it.
    std::shared_ptr<SlumpSeries> series = std::make_shared<SlumpSeries>();

    // The draw is pushed before the spin that uses it, and the range is asked for again on each
    // spin, so the value fits the range then in force. A count of zero or less plays nothing.
    void misses(int spins) {
        for (int spin = 0; spin < spins; ++spin) {
            driver.random.push(ScriptedRandom::valueFor(1, driver.currentRange()));
            series->append(driver.spin());
        }
    }
    // The hit is itself the last of the spins: hitAfter(50, kind) plays 49 misses and hits on the
    // 50th.
    void hitAfter(int spins, HitKind kind) {
        misses(spins - 1);
        // Read only after the misses, so the value is scaled to the range of the hitting spin
        // itself. Kinds other than Kakuhen take the second number, range - kakuhenNumber.
        const int range = driver.currentRange();
        driver.random.push(ScriptedRandom::valueFor(
            kind == HitKind::Kakuhen ? kakuhenNumber : range - kakuhenNumber, range));
        series->append(driver.spin());
    }
    // Two spells of losing, a chain of three kakuhen hits closed by a normal hit, losing again.
    void playAStretch() {
        // The hits land on spins 350, 380, 405 and 445, and the play ends at spin 845. The spin
        // numbers that opensOnThePlaySoFar probes are chosen around these, so changing a count
        // here means changing them too.
        misses(300);
        hitAfter(50, HitKind::Kakuhen);
        hitAfter(30, HitKind::Kakuhen);
        hitAfter(25, HitKind::Kakuhen);
        hitAfter(40, HitKind::Normal);
        misses(400);
    }
};

// grab() makes the widget paint on the spot, so a picture alone does not show that the window
// repaints by itself; waiting for caughtUp() beforehand does. The fixed format lets pixels and
// whole images be compared directly.
QImage picture(SlumpGraphWindow& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of the plot that pass the test.
int countInPlot(const QImage& image, const SlumpGraphPicture& layout,
                const std::function<bool(QRgb)>& passes) {
    const QRect plot = layout.plotArea().toRect();
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            count += passes(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The pixel's alpha is ignored, but qRgb() sets alpha to 0xff, so the colour asked for must be
// opaque to match.
bool isColour(QRgb pixel, QRgb colour) {
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour;
}

// The balance line is the only dark blue in the plot but for the normal hits.
bool isBalanceLineInk(QRgb pixel) {
    // A range instead of one exact colour, so shades blended at the line's edges count as well.
    return qBlue(pixel) - qRed(pixel) > 40 && qRed(pixel) < 0x80;
}

// The share of the plot's columns that show the zero line's exact colour on its row. The loop
// visits plot.width() columns, so an unbroken line gives exactly 1.0.
double zeroLineShare(const QImage& image, const SlumpGraphPicture& layout) {
    const QRect plot = layout.plotArea().toRect();
    int onLine = 0;
    for (int x = plot.left(); x <= plot.right(); ++x)
        onLine += isColour(image.pixel(x, layout.zeroLineRow()), Colours::zeroLine) ? 1 : 0;
    return static_cast<double>(onLine) / plot.width();
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// How many columns of the area hold a pixel of the colour: the width of a legend's mark.
int widthInColour(const QImage& image, const QRectF& area, QRgb colour) {
    // Rounded outwards to take in partly covered pixels, then cut to the image so that pixel() is
    // never asked for a point outside it.
    const QRect box = area.toAlignedRect().intersected(image.rect());
    int columns = 0;
    for (int x = box.left(); x <= box.right(); ++x) {
        bool found = false;
        // One matching pixel settles a column, so the search down it stops there.
        for (int y = box.top(); y <= box.bottom() && !found; ++y)
            found = isColour(image.pixel(x, y), colour);
        columns += found ? 1 : 0;
    }
    return columns;
}

// A play of many spins at a large balance, whose caption is as long as a long session makes.
SlumpSeries longPlay() {
    SlumpSeries series;
    // The deep loss at the start widens the range of balances. The last sample is spin 12,778,000
    // + 976 with balance 150,000 + 976, the figures theCaptionGroupsItsDigits expects.
    series.append({12'778'000, -1'234'567, false, HitKind::None});
    for (int spin = 1; spin < 977; ++spin)
        series.append({12'778'000 + spin, 150'000 + spin, spin % 3 == 0, HitKind::None});
    return series;
}

} // namespace

class SlumpGraphTest : public QObject {
    Q_OBJECT

    ManualTime time;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<ScriptedPlay> play;
    std::unique_ptr<SlumpGraphWindow> window;

    bool openWindow() {
        window = std::make_unique<SlumpGraphWindow>(play->series, owner.get(), time);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    bool caughtUp() const { return window->drawnVersion() == play->series->version(); }
    // The window's next look at the series.
    void refresh() { time.advance(time.timer("tmrSlumpGraph")->interval()); }
    SlumpGraphPicture layout() const {
        return SlumpGraphPicture(*play->series, window->rect(), window->font());
    }

private slots:
    // Qt Test runs init() before each test function and cleanup() after it, even when a check has
    // failed, so no test sees another's play.
    void init() {
        owner = std::make_unique<QWidget>();
        play = std::make_unique<ScriptedPlay>();
    }
    void cleanup() {
        // The window goes first because it is the owner's child: deleting the owner would delete
        // the window too and leave this pointer to delete it a second time.
        window.reset();
        owner.reset();
        play.reset();
    }

    void isAModelessWindowOfItsOwner() {
        QVERIFY(openWindow());
        QCOMPARE(window->windowTitle(), utf8(u8"スランプグラフ"));
        // A widget with a parent is embedded in it unless it has a window flag, so both the parent
        // and isWindow() are checked.
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), owner.get());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The series was recorded before the window opened; the first picture shows all of it.
    void opensOnThePlaySoFar() {
        play->playAStretch();
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        const QImage image = picture(*window);
        const SlumpGraphPicture drawn = layout();

        QVERIFY(zeroLineShare(image, drawn) > 0.8);
        const auto& hits = drawn.geometry().hits;
        QCOMPARE(hits.size(), std::size_t{4});
        for (const SlumpHitMark& hit : hits) {
            // hit.x counts from the plot's left edge and needs the offset; yOfBalance() already
            // gives a row of the picture.
            const QPoint centre(qRound(drawn.plotArea().left() + hit.x),
                                qRound(drawn.yOfBalance(hit.balance)));
            QVERIFY(isColour(image.pixel(centre), hit.kind == HitKind::Kakuhen
                                                      ? Colours::kakuhenHit
                                                      : Colours::normalHit));
        }
        // The chain's spins, from the first kakuhen hit to the normal hit, are shaded, and
        // nothing before them is.
        const auto shadedIn = [&](std::int64_t spin) {
            const int x = static_cast<int>(drawn.xOfSpin(spin));
            const QRect plot = drawn.plotArea().toRect();
            int shaded = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                shaded += isColour(image.pixel(x, y), Colours::kakuhenStretch) ? 1 : 0;
            return static_cast<double>(shaded) / plot.height();
        };
        // Spin 420 lies inside the chain, which runs from 350 to 445; 150 and 700 lie on either
        // side. Only a share of the column is asked for, since lines drawn across the shading hide
        // part of it.
        QVERIFY(shadedIn(420) > 0.6);
        QCOMPARE(shadedIn(150), 0.0);
        QCOMPARE(shadedIn(700), 0.0);
        QVERIFY(countInPlot(image, drawn, isBalanceLineInk) > 100);
    }

    // Spins that come while the window is open show without anyone asking for a picture.
    void followsThePlayAsItGrows() {
        play->misses(200);
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        const std::uint64_t shown = window->drawnVersion();

        play->hitAfter(100, HitKind::Kakuhen);
        play->hitAfter(20, HitKind::Normal);
        QVERIFY(window->drawnVersion() == shown);
        refresh();
        QVERIFY(caughtUp());
        const QImage image = picture(*window);
        const SlumpGraphPicture drawn = layout();
        QCOMPARE(drawn.geometry().hits.size(), std::size_t{2});
        const SlumpHitMark& normal = drawn.geometry().hits.back();
        QCOMPARE(normal.kind, HitKind::Normal);
        QVERIFY(isColour(image.pixel(qRound(drawn.plotArea().left() + normal.x),
                                     qRound(drawn.yOfBalance(normal.balance))),
                         Colours::normalHit));
    }

    // Too many hits to mark one by one: each is a tick in its kind's row at the foot.
    void manyHitsBecomeTicksAlongTheFoot() {
        for (int chain = 0; chain < 80; ++chain) {
            play->hitAfter(30, HitKind::Kakuhen);
            play->hitAfter(10, HitKind::Normal);
        }
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        const QImage image = picture(*window);
        const SlumpGraphPicture drawn = layout();
        QVERIFY(!drawn.marksHitsOnLine());
        QCOMPARE(drawn.geometry().hits.size(), std::size_t{160});
        int ticked = 0;
        for (const SlumpHitMark& hit : drawn.geometry().hits) {
            const QRect row = drawn.hitTickRow(hit.kind);
            // The last whole column that starts left of the hit's position: 100.4 gives column
            // 100, and exactly 100.0 gives column 99.
            const int column = static_cast<int>(std::ceil(drawn.plotArea().left() + hit.x)) - 1;
            ticked +=
                isColour(image.pixel(column, row.top()),
                         hit.kind == HitKind::Kakuhen ? Colours::kakuhenHit : Colours::normalHit)
                    ? 1
                    : 0;
        }
        // Of the 160 ticks, up to ten may fail to show their colour at the pixel read.
        QVERIFY(ticked >= 150);
        QVERIFY(drawn.hitTickRow(HitKind::Kakuhen).bottom() <
                drawn.hitTickRow(HitKind::Normal).top());
    }

    // The hits' entries in the legend look as the plot draws the hits.
    void theLegendShowsHitsAsThePlotDrawsThem() {
        play->playAStretch();
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        const SlumpGraphPicture few = layout();
        QVERIFY(few.marksHitsOnLine());
        const QImage dots = picture(*window);
        const double markSize = QFontMetrics(window->font()).ascent() * 0.7;
        for (const QRgb colour : {Colours::kakuhenHit, Colours::normalHit})
            QVERIFY(widthInColour(dots, few.legendArea(), colour) >= markSize - 2);

        for (int chain = 0; chain < 80; ++chain) {
            play->hitAfter(30, HitKind::Kakuhen);
            play->hitAfter(10, HitKind::Normal);
        }
        refresh();
        QVERIFY(caughtUp());
        const SlumpGraphPicture many = layout();
        QVERIFY(!many.marksHitsOnLine());
        const QImage ticks = picture(*window);
        for (const QRgb colour : {Colours::kakuhenHit, Colours::normalHit}) {
            const int width = widthInColour(ticks, many.legendArea(), colour);
            QVERIFY(width >= 1);
            QVERIFY(width <= 3);
        }
    }

    // However narrow the window, the legend keeps clear of the title, the spin and balance
    // beside it and the balance axis's title; with room, it stays on the caption's row.
    void theLegendNeverCoversTheCaption() {
        const SlumpSeries series = longPlay();
        const QFont font = uiFont();
        const int axisTitleRight = 12 + QFontMetrics(font).horizontalAdvance(utf8(u8"収支 （円）"));
        for (int width = 360; width <= 900; width += 10) {
            const QRect area(0, 0, width, 300);
            const SlumpGraphPicture drawn(series, area, font);
            const QRectF legend = drawn.legendArea();
            QVERIFY2(!legend.intersects(drawn.captionArea()), qPrintable(QString::number(width)));
            QVERIFY2(QRectF(area).contains(legend), qPrintable(QString::number(width)));
            // Rows count downwards, so a legend whose top is above the caption's bottom shares its
            // row. Otherwise it sits lower, where the balance axis's title is what it must clear.
            const bool onCaptionRow = legend.top() < drawn.captionArea().bottom();
            if (!onCaptionRow)
                QVERIFY2(legend.left() > axisTitleRight, qPrintable(QString::number(width)));
            if (width >= 720)
                QVERIFY2(onCaptionRow, qPrintable(QString::number(width)));
        }
    }

    // The latest spin and balance with their digits grouped, as the axes have them.
    void theCaptionGroupsItsDigits() {
        const SlumpSeries series = longPlay();
        const SlumpGraphPicture drawn(series, QRect(0, 0, 720, 440), uiFont());
        QCOMPARE(drawn.readout(), utf8(u8"12,778,976 回転　収支 150,976 円"));
        SlumpSeries losing;
        losing.append({1, -1'234'567, false, HitKind::None});
        QCOMPARE(SlumpGraphPicture(losing, QRect(0, 0, 720, 440), uiFont()).readout(),
                 utf8(u8"1 回転　収支 -1,234,567 円"));
    }

    // The end of the longest live play, its balance swinging between the widest the settings
    // allow: the axes hold both ends and the picture paints, on small plots and large.
    void drawsAPlayAtTheLiveLimits() {
        const auto most = static_cast<std::int64_t>(maxLiveBalanceYen);
        SlumpSeries series;
        // The spins run from longestLivePlaySpins - 999 up to the limit itself, and the balance
        // jumps from one extreme to the other on each.
        for (int spin = 0; spin < 1000; ++spin)
            series.append({longestLivePlaySpins - 999 + spin, spin % 2 == 0 ? -most : most,
                           spin % 3 == 0, spin % 7 == 0 ? HitKind::Kakuhen : HitKind::None});
        for (const QSize size : {QSize(360, 200), QSize(720, 440), QSize(1600, 1200)}) {
            const SlumpGraphPicture drawn(series, QRect(QPoint(), size), uiFont());
            QVERIFY(drawn.balanceAxis().low <= -most);
            QVERIFY(drawn.balanceAxis().high >= most);
            QVERIFY(drawn.spinAxis().high >= longestLivePlaySpins);
            // Rows grow downwards, so the larger balance must have the smaller y.
            QVERIFY(drawn.yOfBalance(most) < drawn.yOfBalance(-most));
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            // The image is not examined; this step only requires that painting at these extremes
            // runs to its end.
            drawn.paint(painter);
        }
    }

    void emptiesAfterClear() {
        play->playAStretch();
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        play->series->clear();
        refresh();
        QVERIFY(caughtUp());
        const QImage image = picture(*window);
        const SlumpGraphPicture drawn = layout();

        QVERIFY(drawn.geometry().pixels.empty());
        QCOMPARE(countInPlot(image, drawn, isBalanceLineInk), 0);
        for (const QRgb colour : {Colours::kakuhenHit, Colours::normalHit, Colours::kakuhenStretch})
            QCOMPARE(countInPlot(image, drawn, [&](QRgb pixel) { return isColour(pixel, colour); }),
                     0);
        QVERIFY(zeroLineShare(image, drawn) == 1.0);
    }

    // The main window's play ends before the windows it owns are taken down.
    void keepsItsSeriesWhenThePlayEndsFirst() {
        play->playAStretch();
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        const std::int64_t spins = play->series->spinCount();
        const QImage before = picture(*window);
        // Drops the play's share of the series, leaving the window's to keep it alive. The count
        // and picture to compare with were taken beforehand.
        play.reset();
        QCOMPARE(window->series().spinCount(), spins);
        QCOMPARE(picture(*window), before);
    }

    // A still play costs no pictures; a running one at most about thirty a second.
    void repaintsOnlyWhenThePlayMoves() {
        play->misses(100);
        QVERIFY(openWindow());
        QTRY_VERIFY(caughtUp());
        PaintCounter counter;
        window->installEventFilter(&counter);
        time.advance(300ms);
        QCOMPARE(counter.paints, 0);

        for (int ms = 0; ms < 600; ++ms) {
            play->misses(5);
            time.advance(1ms);
        }
        QVERIFY2(counter.paints >= 600 / 33, qPrintable(QString::number(counter.paints)));
        QVERIFY2(counter.paints <= 600 / 33 + 3, qPrintable(QString::number(counter.paints)));
    }

    void closingStopsFollowingAndReopeningCatchesUp() {
        play->misses(50);
        QVERIFY(openWindow());
        const testing::ManualTimer* following = time.timer("tmrSlumpGraph");
        QVERIFY(following && following->isActive());
        window->close();
        QVERIFY(!following->isActive());
        play->misses(50);
        time.advance(100ms);
        QVERIFY(!caughtUp());
        window->show();
        QVERIFY(following->isActive());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        refresh();
        QVERIFY(caughtUp());
    }

    // The graph that the tool menu opens follows the window's own play and empties on reset.
    void followsTheMainWindowsPlayAndEmptiesOnReset() {
        SettingsRecord settings;
        MemoryStore store;
        store.set("Opt001", "1");
        ScriptedRandom random;
        RecordingSound sound;
        ProgramWindows windows(settings, store, time);
        MainWindow main(settings, store, random, sound, windows, time);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction*>(QStringLiteral("mnuGraph"))->trigger();
        auto* graph = main.findChild<SlumpGraphWindow*>();
        QVERIFY(graph && graph->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(graph));

        main.startPlay();
        time.advance(200ms);
        QCOMPARE(random.draws, 200);
        main.pausePlay();
        const SlumpSeries& series = graph->series();
        QCOMPARE(series.spinCount(), static_cast<std::int64_t>(random.draws));
        const QString balance = main.findChild<QLabel*>(QStringLiteral("lblSyusi"))->text();
        QCOMPARE(QString::number(series.lastBalance()) + utf8(u8" 円"), balance);
        refresh();
        QCOMPARE(graph->drawnVersion(), series.version());

        main.findChild<QPushButton*>(QStringLiteral("cmdReset"))->click();
        QVERIFY(series.empty());
        refresh();
        QCOMPARE(graph->drawnVersion(), series.version());
        const SlumpGraphPicture drawn(series, graph->rect(), graph->font());
        QCOMPARE(countInPlot(graph->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn,
                             isBalanceLineInk),
                 0);
    }
};

// QTEST_MAIN supplies main() with the QApplication that widgets need. The moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SlumpGraphTest)
#include "slumpgraph_test.moc"
