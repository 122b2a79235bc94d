#pragma once

#include <cstdint>

#include "analysis/batch/runofplays.h"
#include "analysis/model/statemachine.h"

namespace quilbo {

struct StateRunRequest {
    StateMachine machine;
    ShopTerms shop;
    std::int64_t plays = 0;
    double hours = 8; // the most a play lasts, whatever the shop's play end
    std::uint64_t seed = 0;
    int threads = 1;
    RunControl* control = nullptr;
};

// The plays of a state machine on `threads` workers; play i draws from its own stream of
// (seed, i), and batches of a fixed size are added up in their order, so the result is the
// same on any number of threads.
RunOfPlays runStatePlays(const StateRunRequest& request);

} // namespace quilbo
