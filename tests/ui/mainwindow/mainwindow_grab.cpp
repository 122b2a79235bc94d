// Plays a fixed stretch of spins into the main window on the current display and saves a
// picture of the window, running, to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdlib>

#include "app/programwindows.h"
#include "engine/spin.h"
#include "fakes/memorystore.h"
#include "fakes/picturetool.h"
#include "fakes/recordingsound.h"
#include "fakes/seededrandom.h"
#include "platform/display/fonts.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/widgets/programstyle.h"

namespace {

constexpr int spins = 3000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"picture.png"}))
        return EXIT_FAILURE;
    QApplication::setFont(quilbo::uiFont());
    QApplication::setStyle(new quilbo::ProgramStyle);

    quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    // The window's own first spin would come a second after the start; the picture is
    // taken long before.
    store.set("Opt001", "1000");
    quilbo::testing::SeededRandom random(quilbo::testing::pictureSeed);
    quilbo::testing::RecordingSound sound;
    quilbo::ProgramWindows windows(settings, store);
    quilbo::MainWindow window(settings, store, random, sound, windows);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;

    quilbo::PlayRecord play;
    quilbo::resetPlay(play, settings, window);
    for (int spin = 0; spin < spins; ++spin)
        quilbo::spinStep(play, settings, window, random, sound);
    window.startPlay();
    QTest::qWait(100);

    return quilbo::testing::savePicture(window.grab(), argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
