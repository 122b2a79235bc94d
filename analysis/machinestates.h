#pragma once

#include <cstdint>
#include <vector>

#include "analysis/model/tablemachine.h"

namespace quilbo {

// Where a hit leads: the state entered and the balls paid.
struct HitOutcome {
    double share = 0;
    double balls = 0;
    int next = 0;
};

// One stay in a mode, from entering it to leaving it by a hit or by the end of its spins.
struct ModeStay {
    MachineMode mode = MachineMode::normal;
    bool yuTime = false;       // the 時短 the 遊タイム gives
    std::int64_t limit = 0;    // spins at most; 0 for none
    double hitChance = 0;      // per spin
    bool supportTable = false; // whose table a hit draws from
    int expired = 0;           // the state entered when the spins run out without a hit
    double ballsPerSpin = 0;   // taken by each spin
    std::int64_t spinsPerHour = 0;

    bool supportOn() const { return mode != MachineMode::normal; }
    // A hit here starts a chain: the machine came here without a hit.
    bool startsChains() const { return mode == MachineMode::normal || yuTime; }
};

// A table machine as a chain of stays. State 0 is a run of `normal` spins with none counted
// towards the 遊タイム, state 1 `kakuhen`; with a 遊タイム come its 時短, a `normal` run after
// it (the 遊タイム spent until the next hit) and a `normal` run for each count a `jitan` of the
// tables leaves; then each fixed-length mode of the tables.
struct StateGraph {
    std::vector<ModeStay> states;
    std::vector<HitOutcome> normalHits;
    std::vector<HitOutcome> supportHits;

    const std::vector<HitOutcome>& hitsOf(const ModeStay& state) const {
        return state.supportTable ? supportHits : normalHits;
    }
};

inline constexpr int normalState = 0;
inline constexpr int kakuhenState = 1;

StateGraph stateGraph(const TableMachine& machine);

} // namespace quilbo
