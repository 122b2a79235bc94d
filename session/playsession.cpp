#include "session/playsession.h"

#include <utility>

#include "engine/spin.h"

namespace quilbo {

PlaySession::PlaySession(const SettingsRecord& settings, DisplaySurface& display,
                         RandomSource& random, HitSound& sound)
    : settings_(settings)
    , display_(display)
    , random_(random)
    , sound_(sound) {}

void PlaySession::playMachine(std::unique_ptr<MachineSpins> machine) {
    machine_ = std::move(machine);
}

void PlaySession::reset() {
    if (machine_)
        machine_->reset(display_);
    else
        resetPlay(play_, settings_, display_);
    slump_->clear();
}

void PlaySession::restartSchedule(Clock::time_point now, std::chrono::milliseconds interval) {
    schedule_.restart(now, interval);
}

int PlaySession::playDueSpins(Clock::time_point now) {
    const int spins = schedule_.takeDueSpins(now);
    for (int spin = 0; spin < spins; ++spin)
        slump_->append(machine_ ? machine_->spin(display_, random_, sound_)
                                : spinStep(play_, settings_, display_, random_, sound_));
    return spins;
}

} // namespace quilbo
