// Plays a fixed stretch of spins through the engine, shows the slump graph of it on the
// current display and saves a picture of the graph to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "engine/spin.h"
#include "fakes/picturetool.h"
#include "fakes/recordingsound.h"
#include "fakes/recordingsurface.h"
#include "fakes/seededrandom.h"
#include "platform/display/fonts.h"
#include "session/slumpseries.h"
#include "ui/slumpgraph/slumpgraphwindow.h"
#include "ui/widgets/programstyle.h"

namespace {

constexpr int spins = 4000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!quilbo::testing::givenPictureFiles(argc, argv, {"picture.png"}))
        return EXIT_FAILURE;
    QApplication::setFont(quilbo::uiFont());
    QApplication::setStyle(new quilbo::ProgramStyle);

    quilbo::SettingsRecord settings;
    quilbo::testing::RecordingSurface display;
    quilbo::testing::RecordingSound sound;
    quilbo::testing::SeededRandom random(quilbo::testing::pictureSeed);
    quilbo::PlayRecord play;
    const auto series = std::make_shared<quilbo::SlumpSeries>();
    quilbo::resetPlay(play, settings, display);
    for (int spin = 0; spin < spins; ++spin)
        series->append(quilbo::spinStep(play, settings, display, random, sound));

    quilbo::SlumpGraphWindow window(series, nullptr);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;
    QTest::qWait(100);
    return quilbo::testing::savePicture(window.grab(), argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
