#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/machinefile/statemachinefile.h"
#include "analysis/simulate/liveplay.h"
#include "engine/play.h"
#include "session/machinespins.h"
#include "settings/settings.h"

namespace quilbo {

// The mode indicator of a state machine: "ST 残り 87回", "時短 残り 12回", "遊タイムまで 312回"
// in normal play with a 遊タイム to come, else the state's name.
std::string stateModeText(const StateMachine& machine, const LivePlay& play);

// A machine of states played live in the main window's fields, as the options' machine is:
// the totals, the mode indicator with the state and what is left of it, the statistics with
// the states of normal odds in the left column and those of higher odds in the right, and
// the history's brackets around each chain. The options give the spin interval, the sound
// and the size of a box; the machine's shop gives the prices.
class StatePlay : public MachineSpins {
public:
    StatePlay(MachineDocument machine, const SettingsRecord& settings);

    void reset(DisplaySurface& display) override;
    SpinOutcome spin(DisplaySurface& display, RandomSource& random, HitSound& sound) override;

private:
    // The statistics of the spins and hits drawn in the states of one column.
    struct Column {
        std::int64_t spins = 0;
        std::int64_t hits = 0;
        std::int64_t maxGap = 0;
        std::array<std::int64_t, gapBucketCount> buckets{};
    };

    const MachineState& state(int index) const;
    int columnOf(int index) const;
    double secondsPerSpin(int index) const;
    void showMode(DisplaySurface& display) const;
    void recordHit(const LiveSpin& spin, std::int64_t chainBefore, DisplaySurface& display,
                   HitSound& sound);
    void closeChain(std::int64_t length, DisplaySurface& display);

    MachineDocument document_;
    const SettingsRecord& settings_;
    LivePlay live_;
    double balls_ = 0;
    std::int64_t investment_ = 0;
    double seconds_ = 0;
    std::int64_t spinsSinceHit_ = 0;
    std::array<Column, 2> columns_{};
    std::array<std::int64_t, 2> hitsOfKind_{}; // by the column of the state a hit leads to
    std::array<std::int64_t, 2> firstHitsOfKind_{};
    std::int64_t chains_ = 0;
    std::int64_t chainHitsTotal_ = 0;
    std::int64_t maxChain_ = 0;
};

} // namespace quilbo
