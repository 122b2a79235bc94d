// The cost of keeping the slump graph: one append to a fresh series and to one of ten
// million spins, and one picture of a series of a thousand and of ten million spins, painted
// into an image and repainted in a window on the display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <vector>

#include "fonts.h"
#include "slumpgraphpicture.h"
#include "slumpgraphwindow.h"
#include "slumpplay.h"
#include "slumpseries.h"

namespace {

using namespace quilbo;

constexpr std::int64_t thousand = 1000;
constexpr std::int64_t tenMillion = 10'000'000;
constexpr QSize pictureSize(720, 440);

// Spins made up front, so that the appends are all the benchmark times.
const std::vector<SpinOutcome>& madeUpSpins() {
    static const std::vector<SpinOutcome> spins = testing::SlumpPlay(99).take(1 << 16);
    return spins;
}

void fill(SlumpSeries& series, std::int64_t spins) {
    const auto& made = madeUpSpins();
    for (std::int64_t spin = 0; spin < spins; ++spin)
        series.append(made[static_cast<std::size_t>(spin) % made.size()]);
}

// A whole play for the pictures, its balance drifting as a real one does.
void play(SlumpSeries& series, std::int64_t spins) {
    testing::SlumpPlay made(42);
    for (std::int64_t spin = 0; spin < spins; ++spin)
        series.append(made.next());
}

void appendToFreshSeries(benchmark::State& state) {
    SlumpSeries series;
    for (auto _ : state) {
        series.clear();
        fill(series, thousand);
        benchmark::DoNotOptimize(series.version());
    }
    state.SetItemsProcessed(state.iterations() * thousand);
}

void appendToLongSeries(benchmark::State& state) {
    SlumpSeries series;
    fill(series, tenMillion);
    const auto& made = madeUpSpins();
    std::size_t next = 0;
    for (auto _ : state) {
        series.append(made[next++ % made.size()]);
        benchmark::DoNotOptimize(series.version());
    }
    state.SetItemsProcessed(state.iterations());
}

void paintIntoImage(benchmark::State& state, const SlumpSeries& series) {
    QImage image(pictureSize, QImage::Format_RGB32);
    const QFont font = uiFont();
    for (auto _ : state) {
        QPainter painter(&image);
        SlumpGraphPicture(series, image.rect(), font).paint(painter);
    }
}

void repaintWindow(benchmark::State& state, SlumpGraphWindow& window) {
    for (auto _ : state)
        window.repaint();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("append/fresh", appendToFreshSeries)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("append/after:10000000", appendToLongSeries)
        ->Unit(benchmark::kNanosecond);

    SlumpSeries shortPlay;
    play(shortPlay, thousand);
    SlumpSeries longPlay;
    play(longPlay, tenMillion);
    SlumpGraphWindow shortWindow(shortPlay, nullptr);
    SlumpGraphWindow longWindow(longPlay, nullptr);
    for (SlumpGraphWindow* window : {&shortWindow, &longWindow}) {
        window->resize(pictureSize);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qFatal("the graph did not appear");
    }
    const std::pair<const char*, SlumpSeries*> plays[] = {{"1000", &shortPlay},
                                                          {"10000000", &longPlay}};
    for (const auto& [spins, series] : plays) {
        benchmark::RegisterBenchmark(
            (std::string("paintIntoImage/spins:") + spins).c_str(),
            [series = series](benchmark::State& state) { paintIntoImage(state, *series); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("repaintWindow/spins:1000", [&](benchmark::State& state) {
        repaintWindow(state, shortWindow);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("repaintWindow/spins:10000000", [&](benchmark::State& state) {
        repaintWindow(state, longWindow);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
