// The CPU the running main window costs at a given spin interval: user and system time of
// the whole process (from getrusage) per second of wall time, over a stretch of play, with
// the window visible or minimized. The spins per second of the same stretch beside it.
// Usage: ui_play_cpu <spinInterval ms> <visible|minimized> [seconds]

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

#include "app/programwindows.h"
#include "countingrandom.h"
#include "fakes/memorystore.h"
#include "fakes/silentsound.h"
#include "platform/display/x11paints.h"
#include "ui/mainwindow/mainwindow.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char* argv[]) {
    quilbo::sendPaintsInTheRequestStream();
    QApplication application(argc, argv);
    if (argc < 3 ||
        (std::strcmp(argv[2], "visible") != 0 && std::strcmp(argv[2], "minimized") != 0)) {
        std::fprintf(stderr, "usage: %s <spinInterval ms> <visible|minimized> [seconds]\n",
                     argv[0]);
        return EXIT_FAILURE;
    }
    const std::string interval = argv[1];
    const bool minimized = std::strcmp(argv[2], "minimized") == 0;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10.0;

    quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    store.set("Opt001", interval);
    store.set("Opt002", "False");
    quilbo::bench::CountingRandom random;
    quilbo::testing::SilentSound sound;
    quilbo::ProgramWindows windows(settings, store);
    quilbo::MainWindow window(settings, store, random, sound, windows);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;
    if (minimized) {
        window.showMinimized();
        if (!QTest::qWaitFor([&] { return window.isMinimized(); }, 5000)) {
            std::fprintf(stderr, "the window did not minimize: is a window manager running?\n");
            return EXIT_FAILURE;
        }
    }

    // A second to settle, then the measured stretch, all in the program's own event loop.
    quilbo::bench::SpinReading spinsBefore;
    double cpuBefore = 0;
    QElapsedTimer clock;
    QTimer::singleShot(1000, &window, [&] {
        spinsBefore = random.latest();
        cpuBefore = cpuSeconds();
        clock.start();
    });
    QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), Qt::PreciseTimer, &window, [&] {
        const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        const double spinRate = quilbo::bench::spinsPerSecond(spinsBefore, random.latest());
        window.pausePlay();
        std::printf("spinInterval %s ms, %-9s: CPU %6.2f%% of one core, %7.1f spins/s over %.1f s; "
                    "caption \"%s\"\n",
                    interval.c_str(), argv[2], 100.0 * cpu / wall, spinRate, wall,
                    window.windowTitle().toStdString().c_str());
        QApplication::quit();
    });
    window.startPlay();
    return QApplication::exec();
}
