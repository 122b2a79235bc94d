#include "session/playsession.h"

#include "engine/spin.h"

namespace quilbo {

PlaySession::PlaySession(const SettingsRecord& settings, DisplaySurface& display,
                         RandomSource& random, HitSound& sound)
    : settings_(settings)
    , display_(display)
    , random_(random)
    , sound_(sound) {}

void PlaySession::reset() {
    resetPlay(play_, settings_, display_);
    slump_->clear();
}

void PlaySession::restartSchedule(Clock::time_point now, std::chrono::milliseconds interval) {
    schedule_.restart(now, interval);
}

int PlaySession::playDueSpins(Clock::time_point now) {
    const int spins = schedule_.takeDueSpins(now);
    for (int spin = 0; spin < spins; ++spin)
        slump_->append(spinStep(play_, settings_, display_, random_, sound_));
    return spins;
}

} // namespace quilbo
