// Spins per second of wall time that the running main window plays at a given interval.
// Usage: ui_spin_rate <spinInterval ms> [seconds]

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/programwindows.h"
#include "countingrandom.h"
#include "fakes/memorystore.h"
#include "fakes/silentsound.h"
#include "ui/mainwindow/mainwindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <spinInterval ms> [seconds]\n", argv[0]);
        return EXIT_FAILURE;
    }
    const int interval = std::atoi(argv[1]);
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;

    quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    store.set("Opt001", std::to_string(interval));
    quilbo::bench::CountingRandom random;
    quilbo::testing::SilentSound sound;
    quilbo::ProgramWindows windows(settings, store);
    quilbo::MainWindow window(settings, store, random, sound, windows);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;

    quilbo::bench::SpinReading start;
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &window, [&] {
        const quilbo::bench::SpinReading end = random.latest();
        window.pausePlay();
        const long long spins = end.spins;
        const double wall = std::chrono::duration<double>(end.at - start.at).count();
        const double rate = quilbo::bench::spinsPerSecond(start, end);
        const double goal = 1000.0 / interval;
        const double off = 100.0 * (rate - goal) / goal;
        std::printf("spinInterval %4d ms: %8lld spins in %.3f s = %9.2f spins/s, goal %7.2f, "
                    "%+.2f%% %s\n",
                    interval, spins, wall, rate, goal, off,
                    std::fabs(off) <= 1.0 ? "(within 1%)" : "(MISSED)");
        QApplication::quit();
    });
    start.at = std::chrono::steady_clock::now();
    window.startPlay();
    return QApplication::exec();
}
