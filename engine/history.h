#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/hitdraw.h"

namespace quilbo {

// Where a line stands in the bracket of its chain: the hit that starts it, one inside it, the
// line that ends it with the chain's length in front, or a hit of no chain.
enum class ChainPlace { starts, goesOn, ends, single };

// " └ 〇 " + what + " - " + the spins since the previous hit, and the like for each place.
std::string historyLine(ChainPlace place, std::string_view what, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit);

// The line of one hit in the history list. Lines of one chain form a bracket: "└" where it
// started, "│" for each kakuhen hit inside, "┌" with the chain's length where it ended.
std::string historyLine(HitKind kind, bool drawnInKakuhen, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit);

} // namespace quilbo
