// The cost of keeping the slump graph: one append to a fresh series and to one of ten
// million spins, and one picture of a play of a thousand, a hundred thousand and ten million
// spins, painted into an image and repainted in a window on the display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fakes/slumpplay.h"
#include "platform/display/fonts.h"
#include "session/slumpseries.h"
#include "ui/slumpgraph/slumpgraphpicture.h"
#include "ui/slumpgraph/slumpgraphwindow.h"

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

    // A short play, one long enough to fill every pixel column, and a very long one.
    constexpr std::array<std::int64_t, 3> lengths{thousand, 100'000, tenMillion};
    std::array<std::shared_ptr<SlumpSeries>, lengths.size()> plays;
    std::vector<std::unique_ptr<SlumpGraphWindow>> windows;
    for (std::size_t index = 0; index < lengths.size(); ++index) {
        plays[index] = std::make_shared<SlumpSeries>();
        play(*plays[index], lengths[index]);
        auto& window =
            windows.emplace_back(std::make_unique<SlumpGraphWindow>(plays[index], nullptr));
        window->resize(pictureSize);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the graph did not appear");
    }
    for (std::size_t index = 0; index < lengths.size(); ++index) {
        const std::string spins = "/spins:" + std::to_string(lengths[index]);
        const SlumpSeries* series = plays[index].get();
        SlumpGraphWindow* window = windows[index].get();
        benchmark::RegisterBenchmark(
            ("paintIntoImage" + spins).c_str(),
            [series](benchmark::State& state) { paintIntoImage(state, *series); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("repaintWindow" + spins).c_str(),
            [window](benchmark::State& state) { repaintWindow(state, *window); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
