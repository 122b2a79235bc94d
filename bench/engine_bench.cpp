#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/hitdraw.h"
#include "engine/play.h"
#include "engine/spin.h"
#include "fakes/silentsound.h"
#include "platform/clock/clockrandom.h"

namespace {

using namespace quilbo;

// Keeps each field's latest text, as a label would: the cost a real window adds at least.
class LatestTextSurface : public DisplaySurface {
public:
    void setFieldText(DisplayField field, std::string_view text) override {
        texts_[fieldIndex(field)].assign(text);
    }
    void setFieldForeColor(DisplayField field, Colour colour) override {
        colours_[fieldIndex(field)] = colour;
    }
    void setFieldBackColor(DisplayField field, Colour colour) override {
        colours_[fieldIndex(field)] = colour;
    }
    void clearHistory() override { historyLines_ = 0; }
    void addHistoryLineAtTop(std::string_view text) override {
        lastLine_.assign(text);
        ++historyLines_;
    }
    bool isMinimized() const override { return false; }
    void setCaption(std::string_view text) override { caption_.assign(text); }
    void setSpinInterval(int) override {}

private:
    std::array<std::string, displayFieldCount> texts_;
    std::array<Colour, displayFieldCount> colours_{};
    std::string lastLine_;
    std::string caption_;
    long historyLines_ = 0;
};

void BM_spinStep(benchmark::State& state) {
    SettingsRecord settings;
    PlayRecord play;
    LatestTextSurface display;
    ClockSeededRandom random;
    testing::SilentSound sound;
    resetPlay(play, settings, display);
    for (auto _ : state)
        spinStep(play, settings, display, random, sound);
    benchmark::DoNotOptimize(play.balls);
}
BENCHMARK(BM_spinStep);

void BM_drawHit(benchmark::State& state) {
    ClockSeededRandom random;
    for (auto _ : state)
        benchmark::DoNotOptimize(drawHit(315.5f, random));
}
BENCHMARK(BM_drawHit);

void BM_resetPlay(benchmark::State& state) {
    SettingsRecord settings;
    PlayRecord play;
    LatestTextSurface display;
    for (auto _ : state)
        resetPlay(play, settings, display);
    benchmark::DoNotOptimize(play.ballsPerSpin);
}
BENCHMARK(BM_resetPlay);

} // namespace

BENCHMARK_MAIN();
