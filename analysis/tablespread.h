#pragma once

#include <cstdint>

#include "analysis/balancespread.h"
#include "analysis/tablerun.h"

namespace quilbo {

// At most this many plays of a run give its balance over the hours: each checkpoint replays
// the play to it, and the spread's percentiles are settled long before.
inline constexpr std::int64_t tableSpreadPlays = 1'000;

// The balances in yen of the run's first plays, up to tableSpreadPlays, at every whole hour
// and at the end, each play's as the run plays it: a play cut at an hour draws what the whole
// play draws first, so it is played again from its own stream up to each checkpoint. The
// points give hours alone, for a table machine's spins an hour change with its modes.
BalanceSpread tableBalanceSpread(const TableRunRequest& request);

} // namespace quilbo
