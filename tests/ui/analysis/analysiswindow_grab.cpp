// Runs the play analysis with its first-run options and a fixed seed on the current display
// and saves a picture of the window with its results to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "fakes/picturetool.h"
#include "platform/display/fonts.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/widgets/programstyle.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"picture.png"}))
        return EXIT_FAILURE;
    QApplication::setFont(quilbo::uiFont());
    QApplication::setStyle(new quilbo::ProgramStyle);

    const quilbo::SettingsRecord settings;
    quilbo::AnalysisWindow window(settings, nullptr);
    window.setFixedSeed(quilbo::testing::pictureSeed);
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

    return quilbo::testing::savePicture(window.grab(), argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
