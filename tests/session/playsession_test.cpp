#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/recordingsound.h"
#include "fakes/recordingsurface.h"
#include "fakes/scriptedrandom.h"
#include "session/playsession.h"

using namespace std::chrono_literals;
using namespace quilbo;
using quilbo::testing::RecordingSound;
using quilbo::testing::RecordingSurface;
using quilbo::testing::ScriptedRandom;

namespace {

const PlaySession::Clock::time_point start{1h};

// A session over fakes, freshly reset and scheduled at 10 ms from `start`.
struct SessionRig {
    SettingsRecord settings;
    RecordingSurface display;
    ScriptedRandom random;
    RecordingSound sound;
    std::unique_ptr<PlaySession> session =
        std::make_unique<PlaySession>(settings, display, random, sound);

    SessionRig() {
        settings.spinInterval = 10;
        session->reset();
        session->restartSchedule(start, 10ms);
    }
    void pushMisses(int spins) {
        for (int spin = 0; spin < spins; ++spin)
            random.push(ScriptedRandom::valueFor(1, drawRange(settings.normalOdds)));
    }
    void pushKakuhenHit() {
        random.push(ScriptedRandom::valueFor(kakuhenNumber, drawRange(settings.normalOdds)));
    }
};

std::int64_t totalSpins(const PlayRecord& play) {
    return play.normalSpins + play.kakuhenSpins;
}

std::string yen(std::int64_t amount) {
    return std::to_string(amount) + u8" 円";
}

} // namespace

TEST(PlaySession, PlaysTheSpinsDueByNowOnceEach) {
    SessionRig rig;
    rig.pushMisses(5);
    EXPECT_EQ(rig.session->playDueSpins(start + 5ms), 0);
    EXPECT_EQ(rig.session->playDueSpins(start + 35ms), 3);
    EXPECT_EQ(rig.session->playDueSpins(start + 35ms), 0);
    EXPECT_EQ(rig.session->playDueSpins(start + 50ms), 2);
    EXPECT_EQ(totalSpins(rig.session->play()), 5);
    EXPECT_EQ(rig.random.draws, 5);
    EXPECT_EQ(rig.display.text(lblKaiten), " [ 0 ]  5 / 5");
}

TEST(PlaySession, EverySpinLeavesTheBalanceTheWindowShows) {
    SessionRig rig;
    rig.pushMisses(3);
    rig.pushKakuhenHit();
    rig.pushMisses(2);
    EXPECT_EQ(rig.session->playDueSpins(start + 60ms), 6);

    const auto series = rig.session->slumpSeries();
    EXPECT_EQ(series->spinCount(), 6);
    EXPECT_EQ(yen(series->lastBalance()), rig.display.text(lblSyusi));
    std::int64_t kakuhenHits = 0;
    for (std::size_t index = 0; index < series->columnCount(); ++index)
        kakuhenHits += series->column(index).kakuhenHits;
    EXPECT_EQ(kakuhenHits, 1);
    EXPECT_EQ(rig.display.history.size(), 1u);
    EXPECT_EQ(rig.sound.played.size(), 1u);
}

TEST(PlaySession, ResetClearsThePlayAndItsBalanceAndShowsTheInterval) {
    SessionRig rig;
    rig.pushMisses(4);
    rig.session->playDueSpins(start + 40ms);
    const auto series = rig.session->slumpSeries();
    const auto versionBefore = series->version();
    rig.settings.spinInterval = 25;

    rig.session->reset();
    EXPECT_EQ(totalSpins(rig.session->play()), 0);
    EXPECT_EQ(rig.session->play().investment, 0);
    EXPECT_TRUE(series->empty());
    EXPECT_GT(series->version(), versionBefore);
    EXPECT_EQ(rig.display.text(lblKaiten), "[ 0 ]  0 / 0");
    EXPECT_EQ(rig.display.spinInterval, 25);
}

TEST(PlaySession, RestartingTheScheduleCountsFromTheNewStart) {
    SessionRig rig;
    rig.pushMisses(3);
    EXPECT_EQ(rig.session->playDueSpins(start + 20ms), 2);
    rig.session->restartSchedule(start + 100ms, 50ms);
    EXPECT_EQ(rig.session->playDueSpins(start + 140ms), 0);
    EXPECT_EQ(rig.session->playDueSpins(start + 150ms), 1);
}

// The slump graph window holds the series; it may close after the session is gone.
TEST(PlaySession, TheBalanceOutlivesTheSession) {
    SessionRig rig;
    rig.pushMisses(7);
    rig.session->playDueSpins(start + 70ms);
    const auto series = rig.session->slumpSeries();
    const std::string shownBalance = rig.display.text(lblSyusi);
    rig.session.reset();
    EXPECT_EQ(series->spinCount(), 7);
    EXPECT_EQ(yen(series->lastBalance()), shownBalance);
}
