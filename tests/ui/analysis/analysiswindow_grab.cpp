// Saves two pictures of the play analysis window on the current display, each after a run
// with a fixed seed: to the first file, of the options' machine at its first-run options; to
// the second, of a preset of states, with its 期待値 by start spin beside the figures.

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fakes/memorystore.h"
#include "fakes/picturetool.h"
#include "platform/display/fonts.h"
#include "text/qttext.h"
#include "ui/analysis/analysiswindow.h"
#include "ui/presets/presetmachines.h"
#include "ui/widgets/programstyle.h"

namespace {

// Shows the window, runs it to the end and saves its picture.
bool runAndSave(quilbo::AnalysisWindow& window, const char* path) {
    window.setFixedSeed(quilbo::testing::pictureSeed);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QSignalSpy finished(&window, &quilbo::AnalysisWindow::runFinished);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdStart"), Qt::LeftButton);
    if (!finished.wait(60'000)) {
        std::fprintf(stderr, "the analysis did not finish\n");
        return false;
    }
    QTest::qWait(100);
    return quilbo::testing::savePicture(window.grab(), path);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"options.png", "machine.png"}))
        return EXIT_FAILURE;
    QApplication::setFont(quilbo::uiFont());
    QApplication::setStyle(new quilbo::ProgramStyle);

    const quilbo::SettingsRecord settings;
    {
        quilbo::AnalysisWindow window(settings, nullptr);
        if (!runAndSave(window, argv[1]))
            return EXIT_FAILURE;
    }

    std::vector<quilbo::OfferedMachine> presets;
    QString name;
    for (const quilbo::PresetMachine& preset : quilbo::presetMachines()) {
        presets.push_back({preset.fileName, preset.document});
        if (preset.fileName == "mixed-upper-rush.json")
            name = quilbo::qText(preset.document.machine.name);
    }
    quilbo::testing::MemoryStore store;
    quilbo::AnalysisWindow window(settings, store, presets, nullptr);
    auto* machines = window.findChild<QComboBox*>("cboMachine");
    const int index = machines->findText(name);
    if (name.isEmpty() || index < 0) {
        std::fprintf(stderr, "no preset mixed-upper-rush.json offered\n");
        return EXIT_FAILURE;
    }
    machines->setCurrentIndex(index);
    emit machines->activated(index); // as a pick from the list sends it
    return runAndSave(window, argv[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
