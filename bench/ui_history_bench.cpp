// The cost of a spin in the main window over an empty hit history and over one with a
// million lines, alone and with the event processing (layout, painting) that follows it;
// and the memory a history line takes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <malloc.h>
#include <memory>
#include <string>

#include "app/programwindows.h"
#include "engine/history.h"
#include "engine/spin.h"
#include "fakes/memorystore.h"
#include "fakes/silentsound.h"
#include "platform/clock/clockrandom.h"
#include "ui/mainwindow/mainwindow.h"

namespace {

using namespace quilbo;

constexpr int millionLines = 1'000'000;

std::string someHistoryLine(int line) {
    return historyLine(line % 3 == 0 ? HitKind::Normal : HitKind::Kakuhen, line % 2 == 0, line % 12,
                       line % 900);
}

// A window on screen with `lines` history lines, and a play of its own whose odds make a
// hit, and so a new line, come about every tenth spin in either mode.
struct Table {
    int initialLines;
    SettingsRecord settings;
    testing::MemoryStore store;
    ClockSeededRandom random{12345};
    testing::SilentSound sound;
    ProgramWindows windows{settings, store};
    std::unique_ptr<MainWindow> window;
    PlayRecord play;

    explicit Table(int lines)
        : initialLines(lines) {
        store.set("Opt101", "20");
        store.set("Opt102", "20");
        window = std::make_unique<MainWindow>(settings, store, random, sound, windows);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window did not appear");
        quilbo::resetPlay(play, settings, *window);
        for (int line = 0; line < lines; ++line)
            window->addHistoryLineAtTop(someHistoryLine(line));
        QCoreApplication::processEvents();
    }
    void spin() { spinStep(play, settings, *window, random, sound); }
    std::int64_t hits() const { return play.normalHits + play.kakuhenHits; }
};

void countHits(benchmark::State& state, const Table& table, std::int64_t hitsBefore) {
    state.counters["hits_per_spin"] =
        static_cast<double>(table.hits() - hitsBefore) / static_cast<double>(state.iterations());
}

void spinAlone(benchmark::State& state, Table& table) {
    const std::int64_t hitsBefore = table.hits();
    for (auto _ : state)
        table.spin();
    countHits(state, table, hitsBefore);
    QCoreApplication::processEvents();
}

void spinAndEvents(benchmark::State& state, Table& table) {
    const std::int64_t hitsBefore = table.hits();
    for (auto _ : state) {
        table.spin();
        QCoreApplication::processEvents();
    }
    countHits(state, table, hitsBefore);
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and mapped ones alike
}

void memoryPerHistoryLine(benchmark::State& state, Table& table) {
    for (auto _ : state) {
        table.window->clearHistory();
        QCoreApplication::processEvents();
        const std::size_t before = heapInUse();
        for (int line = 0; line < millionLines; ++line)
            table.window->addHistoryLineAtTop(someHistoryLine(line));
        QCoreApplication::processEvents();
        state.counters["bytes_per_line"] =
            static_cast<double>(heapInUse() - before) / static_cast<double>(millionLines);
    }
    std::size_t text = 0;
    for (int line = 0; line < millionLines; ++line)
        text += someHistoryLine(line).size();
    state.counters["utf8_bytes_per_line"] =
        static_cast<double>(text) / static_cast<double>(millionLines);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // An empty history, one that fills the list once, and a million lines.
    Table empty(0);
    Table screenful(1000);
    Table full(millionLines);
    for (Table* table : {&empty, &screenful, &full}) {
        const std::string lines = std::to_string(table->initialLines);
        benchmark::RegisterBenchmark(("spinAlone/history:" + lines).c_str(),
                                     [table](benchmark::State& state) { spinAlone(state, *table); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("spinAndEvents/history:" + lines).c_str(),
            [table](benchmark::State& state) { spinAndEvents(state, *table); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(
        "memoryPerHistoryLine",
        [&empty](benchmark::State& state) { memoryPerHistoryLine(state, empty); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
