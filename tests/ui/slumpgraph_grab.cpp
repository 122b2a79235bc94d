// Plays a fixed stretch of spins through the engine, shows the slump graph of it on the
// current display and saves a picture of the graph to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "clockrandom.h"
#include "fonts.h"
#include "recordingsound.h"
#include "recordingsurface.h"
#include "slumpgraphwindow.h"
#include "slumpseries.h"
#include "spin.h"

namespace {

// The same draws on every run: the clock is never folded in.
class SeededRandom : public quilbo::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : generator_(seed) {}
    void reseedFromClock() override {}
    float nextUniform() override { return generator_.nextUniform(); }

private:
    quilbo::ClockSeededRandom generator_;
};

constexpr int spins = 4000;
constexpr std::uint64_t seed = 20240607;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return EXIT_FAILURE;
    }
    QApplication::setFont(quilbo::uiFont());

    quilbo::SettingsRecord settings;
    quilbo::testing::RecordingSurface display;
    quilbo::testing::RecordingSound sound;
    SeededRandom random(seed);
    quilbo::PlayRecord play;
    quilbo::SlumpSeries series;
    quilbo::resetPlay(play, settings, display);
    for (int spin = 0; spin < spins; ++spin)
        series.append(quilbo::spinStep(play, settings, display, random, sound));

    quilbo::SlumpGraphWindow window(series, nullptr);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;
    QTest::qWait(100);
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
