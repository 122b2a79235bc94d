// Runs the play analysis with its first-run options and a fixed seed on the current display
// and saves a picture of the window with its results to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "analysiswindow.h"
#include "fonts.h"

namespace {

constexpr std::uint64_t seed = 20240607;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return EXIT_FAILURE;
    }
    QApplication::setFont(quilbo::uiFont());

    const quilbo::SettingsRecord settings;
    quilbo::AnalysisWindow window(settings, nullptr);
    window.setFixedSeed(seed);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return EXIT_FAILURE;

    QSignalSpy finished(&window, &quilbo::AnalysisWindow::runFinished);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
    if (!finished.wait(60'000)) {
        std::fprintf(stderr, "the analysis did not finish\n");
        return EXIT_FAILURE;
    }
    QTest::qWait(100);

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
