#pragma once

#include <utility>
#include <vector>

#include "analysis/model/statemachine.h"

namespace quilbo::testing {

inline MachineState machineState(double odds, bool support, std::vector<StateHit> hits,
                                 StateEnd end = StateEnd::never, std::int64_t endsAfter = 0,
                                 int endsIn = 0) {
    MachineState state;
    state.name = support ? "support" : "normal";
    state.englishName = state.name;
    state.odds = odds;
    state.support = support;
    state.end = end;
    state.endsAfter = endsAfter;
    state.endsIn = endsIn;
    state.hits = std::move(hits);
    return state;
}

inline StateMachine stateMachine(std::vector<MachineState> states) {
    StateMachine machine;
    machine.name = "test";
    machine.englishName = "test";
    machine.states = std::move(states);
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    return machine;
}

} // namespace quilbo::testing
