#pragma once

#include <cstdint>

#include "analysis/batch/balancespread.h"
#include "analysis/batch/staterun.h"

namespace quilbo {

// At most this many plays of a run give its balance over the hours: each checkpoint replays
// the play to it, and the spread's percentiles are settled long before.
inline constexpr std::int64_t balanceSpreadPlays = 1'000;

// The balances in yen of a run's first plays, up to balanceSpreadPlays, at every whole hour and
// at the end, each play's as the run plays it: a play cut at an hour draws what the whole play
// draws first, so it is played again from its own stream up to each checkpoint. The points
// give hours alone, for a machine's spins an hour change with its states.
BalanceSpread stateBalanceSpread(const StateRunRequest& request);

} // namespace quilbo
