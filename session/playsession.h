#pragma once

#include <chrono>
#include <memory>

#include "engine/display.h"
#include "engine/hitdraw.h"
#include "engine/hitsound.h"
#include "engine/play.h"
#include "session/machinespins.h"
#include "session/slumpseries.h"
#include "session/spinschedule.h"
#include "settings/settings.h"

namespace quilbo {

// The live play behind the main window: its record, when its spins fall due and the balance
// they leave behind. The window keeps the timer and shows the play; this plays it.
class PlaySession {
public:
    using Clock = SpinSchedule::Clock;

    PlaySession(const SettingsRecord& settings, DisplaySurface& display, RandomSource& random,
                HitSound& sound);

    // Plays `machine` from the next reset on; none plays the options' machine.
    void playMachine(std::unique_ptr<MachineSpins> machine);
    // A fresh play from the settings in force; its balance starts again too.
    void reset();
    // Spins fall due one interval apart, counted from now.
    void restartSchedule(Clock::time_point now, std::chrono::milliseconds interval);
    // Plays the spins due by now and returns how many they were.
    int playDueSpins(Clock::time_point now);

    const PlayRecord& play() const { return play_; }
    // Shared, so that a view of the balance may outlive the session that fills it.
    std::shared_ptr<const SlumpSeries> slumpSeries() const { return slump_; }

private:
    const SettingsRecord& settings_;
    DisplaySurface& display_;
    RandomSource& random_;
    HitSound& sound_;
    PlayRecord play_;
    std::unique_ptr<MachineSpins> machine_;
    SpinSchedule schedule_;
    std::shared_ptr<SlumpSeries> slump_ = std::make_shared<SlumpSeries>();
};

} // namespace quilbo
