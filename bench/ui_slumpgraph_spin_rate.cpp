// Spins per second of wall time that the running main window plays at spinInterval 1 with
// its slump graph closed and open, in alternating rounds so that a busy machine weighs on
// both alike; also the processor time the play takes and the pictures the graph paints.
// Usage: ui_slumpgraph_spin_rate [seconds per round, default 5] [rounds of each, default 4]

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/programwindows.h"
#include "fakes/memorystore.h"
#include "fakes/paintcounter.h"
#include "fakes/recordingsound.h"
#include "platform/clock/clockrandom.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/slumpgraph/slumpgraphwindow.h"

namespace {

using namespace quilbo;

constexpr double goalRatio = 0.98;

// The play's total spins, as lblKaiten shows them after the slash.
long long totalSpins(const MainWindow& window) {
    const QString text = window.findChild<QLabel*>(QStringLiteral("lblKaiten"))->text();
    return text.section(QLatin1Char('/'), -1).trimmed().toLongLong();
}

// Lets the play run for the time given; QTest::qWait would sleep between its event rounds.
void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

struct Tally {
    long long spins = 0;
    double wall = 0;
    double processor = 0;
    long long paints = 0;

    double rate() const { return static_cast<double>(spins) / wall; }
};

void measureRound(const MainWindow& window, double seconds, Tally& tally) {
    const long long spinsBefore = totalSpins(window);
    const std::clock_t processorBefore = std::clock();
    QElapsedTimer clock;
    clock.start();
    runFor(seconds);
    tally.wall += static_cast<double>(clock.nsecsElapsed()) / 1e9;
    tally.processor += static_cast<double>(std::clock() - processorBefore) / CLOCKS_PER_SEC;
    tally.spins += totalSpins(window) - spinsBefore;
}

void report(const char* name, const Tally& tally) {
    std::printf("graph %-6s: %8lld spins in %7.3f s = %8.2f spins/s, processor %5.1f%%", name,
                tally.spins, tally.wall, tally.rate(), 100.0 * tally.processor / tally.wall);
    if (tally.paints > 0)
        std::printf(", %.1f pictures/s", static_cast<double>(tally.paints) / tally.wall);
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 4;

    SettingsRecord settings;
    testing::MemoryStore store;
    store.set("Opt001", "1");
    ClockSeededRandom random;
    testing::RecordingSound sound;
    ProgramWindows windows(settings, store);
    MainWindow window(settings, store, random, sound, windows);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;
    auto* openGraph = window.findChild<QAction*>(QStringLiteral("mnuGraph"));
    if (!openGraph) {
        std::fprintf(stderr, "the main window has no mnuGraph\n");
        return EXIT_FAILURE;
    }

    Tally closed;
    Tally open;
    testing::PaintCounter counter;
    window.startPlay();
    runFor(0.5);
    for (int round = 0; round < rounds; ++round) {
        measureRound(window, seconds, closed);

        openGraph->trigger();
        auto* graph = window.findChild<SlumpGraphWindow*>();
        if (!graph || !QTest::qWaitForWindowExposed(graph))
            return EXIT_FAILURE;
        graph->installEventFilter(&counter);
        const long long paintsBefore = counter.paints;
        measureRound(window, seconds, open);
        open.paints += counter.paints - paintsBefore;
        graph->close();
    }
    window.pausePlay();

    report("closed", closed);
    report("open", open);
    const double ratio = open.rate() / closed.rate();
    std::printf("open / closed: %.4f, goal at least %.2f %s\n", ratio, goalRatio,
                ratio >= goalRatio ? "(met)" : "(MISSED)");
    return EXIT_SUCCESS;
}
