// The analysis window's run time against quilbo-analyze and against the library's own run on
// the same work: from the click on 開始 to the results drawn, in interleaved repetitions.
// Usage: ui_analysis_bench <quilbo-analyze program> [repetitions]
// Run it with a settings folder of its own (HOME, XDG_CONFIG_HOME), so that quilbo-analyze
// reads the first-run options, as the window is given them here.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "analysis/report/textreport.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/widgets/numberfield.h"

namespace {

struct Work {
    std::int64_t plays;
    int hours;
};

// The first-run size, then runs long enough to be waited for.
constexpr std::array<Work, 6> works{{
    {10'000, 8},
    {100'000, 8},
    {10'000, 100},
    {1'000'000, 8},
    {100'000, 100},
    {10'000, 1000},
}};
constexpr std::uint64_t seed = 77;
constexpr double goal = 1.1;

double median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

struct WindowTimes {
    double ready; // the table filled and the charts given their figures
    double drawn; // and the window painted with them
};

WindowTimes windowRun(quilbo::AnalysisWindow& window, const Work& work) {
    window.findChild<quilbo::NumberField*>("txtHours")->setText(QString::number(work.hours));
    window.findChild<quilbo::NumberField*>("txtPlays")->setText(QString::number(work.plays));
    QSignalSpy finished(&window, &quilbo::AnalysisWindow::runFinished);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
    if (!finished.wait(600'000))
        qFatal("the window's run did not finish");
    const double ready = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    window.repaint();
    return {ready, static_cast<double>(clock.nsecsElapsed()) / 1e9};
}

double programRun(const QString& program, const Work& work) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QStringLiteral("--plays"), QString::number(work.plays),
                            QStringLiteral("--hours"), QString::number(work.hours),
                            QStringLiteral("--seed"), QString::number(seed)});
    if (!process.waitForFinished(600'000) || process.exitCode() != 0)
        qFatal("quilbo-analyze failed");
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// What quilbo-analyze does in process: the run on every core, the figures, the text.
double libraryRun(const Work& work) {
    QElapsedTimer clock;
    clock.start();
    quilbo::AnalysisSetup setup;
    setup.plays = work.plays;
    setup.hours = work.hours;
    setup.spinsPerPlay = work.hours * setup.settings.spinsPerHour;
    const quilbo::RunRequest request = quilbo::runRequest(
        setup, seed, static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    const std::string text =
        quilbo::textReport(quilbo::analysisReport(setup, request, quilbo::runPlays(request), 0));
    if (text.empty())
        qFatal("no report");
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <quilbo-analyze program> [repetitions]\n", argv[0]);
        return EXIT_FAILURE;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    const quilbo::SettingsRecord settings;
    quilbo::AnalysisWindow window(settings, nullptr);
    window.setFixedSeed(seed);
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;

    bool met = true;
    for (const Work& work : works) {
        std::vector<double> ready;
        std::vector<double> drawn;
        std::vector<double> inProgram;
        std::vector<double> inLibrary;
        windowRun(window, work); // warm: the first run pays for the pages it touches
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            // A different order each time, so that no one of them always follows another.
            for (int turn = 0; turn < 3; ++turn) {
                switch ((turn + repetition) % 3) {
                case 0: {
                    const WindowTimes times = windowRun(window, work);
                    ready.push_back(times.ready);
                    drawn.push_back(times.drawn);
                    break;
                }
                case 1:
                    inProgram.push_back(programRun(program, work));
                    break;
                default:
                    inLibrary.push_back(libraryRun(work));
                    break;
                }
            }
        }
        // The run time is the time until the results are in the window, as the program's is
        // until its report is out; painting them is shown beside it.
        const double programSeconds = median(inProgram);
        const double ratio = median(ready) / programSeconds;
        met = met && ratio <= goal;
        std::printf("%8lld plays x %4d h: window %.4f s (painted %.4f s), quilbo-analyze %.4f s, "
                    "library %.4f s; window / quilbo-analyze %.3f %s (painted %.3f)\n",
                    static_cast<long long>(work.plays), work.hours, median(ready), median(drawn),
                    programSeconds, median(inLibrary), ratio,
                    ratio <= goal ? "(goal met)" : "(MISSED)", median(drawn) / programSeconds);
        std::fflush(stdout);
    }
    std::printf("goal: window / quilbo-analyze at most %.1f, %s\n", goal,
                met ? "met for every run" : "MISSED");
    return met ? EXIT_SUCCESS : EXIT_FAILURE;
}
