// Plays a fixed stretch of spins into the main window on the current display and saves a
// picture of the window, running, to the file named by the first argument.

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "clockrandom.h"
#include "fonts.h"
#include "mainwindow.h"
#include "memorystore.h"
#include "recordingsound.h"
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

constexpr int spins = 3000;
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
    quilbo::testing::MemoryStore store;
    // The window's own first spin would come a second after the start; the picture is
    // taken long before.
    store.set("Opt001", "1000");
    SeededRandom random(seed);
    quilbo::testing::RecordingSound sound;
    quilbo::MainWindow window(settings, store, random, sound);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return EXIT_FAILURE;

    quilbo::PlayRecord play;
    quilbo::resetPlay(play, settings, window);
    for (int spin = 0; spin < spins; ++spin)
        quilbo::spinStep(play, settings, window, random, sound);
    window.startPlay();
    QTest::qWait(100);

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
