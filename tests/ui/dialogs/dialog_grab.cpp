// Shows the options dialog and the About box on the current display, as a user first sees
// them, and saves a picture of each one's client area.
// Usage: dialog_grab options.png about.png

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "fakes/memorystore.h"
#include "fakes/picturetool.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/optiondialog.h"
#include "ui/widgets/programstyle.h"

namespace {

bool saveShot(QDialog& dialog, const char* path) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    // With no window manager to hand it over, the dialog asks for the input itself, so that
    // the picture shows the focus where the user finds it.
    dialog.activateWindow();
    if (!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }))
        std::fprintf(stderr, "%s: the dialog never became active\n", path);
    QTest::qWait(100);
    const QPixmap shot = dialog.grab();
    dialog.close();
    return quilbo::testing::savePicture(shot, path);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(new quilbo::ProgramStyle);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"options.png", "about.png"}))
        return EXIT_FAILURE;

    quilbo::SettingsRecord settings;
    quilbo::testing::MemoryStore store;
    quilbo::OptionDialog options(
        settings, store, [] {}, nullptr);
    quilbo::AboutDialog about(nullptr);
    return saveShot(options, argv[1]) && saveShot(about, argv[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
