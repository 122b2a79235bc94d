// Opens today's three machines of modes and a preset of states on the current display, shows the
// preset in the form, compares them with a fixed seed and saves a picture of the window to the
// first file named and, in a wider window, one of the comparison's table to the second.

#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "fakes/memorystore.h"
#include "fakes/picturetool.h"
#include "platform/display/fonts.h"
#include "ui/machines/machineswindow.h"
#include "ui/presets/presetmachines.h"
#include "ui/widgets/programstyle.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"window.png", "table.png"}))
        return EXIT_FAILURE;
    QApplication::setFont(quilbo::uiFont());
    QApplication::setStyle(new quilbo::ProgramStyle);

    const quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    quilbo::MachinesWindow window(settings, store, nullptr);
    window.setFixedSeed(quilbo::testing::pictureSeed);
    window.openFiles({QStringLiteral(QUILBO_MACHINES_DIR "/loop-kakuhen.json"),
                      QStringLiteral(QUILBO_MACHINES_DIR "/st-with-jitan.json"),
                      QStringLiteral(QUILBO_MACHINES_DIR "/light-with-yutime.json")});
    const std::vector<quilbo::PresetMachine>& presets = quilbo::presetMachines();
    const auto rush = std::find_if(presets.begin(), presets.end(), [](const auto& preset) {
        return preset.fileName == "mixed-upper-rush.json";
    });
    if (rush == presets.end())
        return EXIT_FAILURE;
    window.newMachine(static_cast<int>(rush - presets.begin()));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return EXIT_FAILURE;
    QSignalSpy finished(&window, &quilbo::MachinesWindow::comparisonFinished);
    window.compare();
    if (!finished.wait(60'000))
        return EXIT_FAILURE;
    QTest::qWait(100);
    if (!quilbo::testing::savePicture(window.grab(), argv[1]))
        return EXIT_FAILURE;
    // The table shows all its columns in a window as wide as a large screen.
    window.resize(1800, window.height());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    auto* results = window.findChild<QTabWidget*>("tabResults");
    return quilbo::testing::savePicture(results->grab(), argv[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
