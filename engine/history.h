#pragma once

#include <cstdint>
#include <string>

#include "engine/hitdraw.h"

namespace quilbo {

// The line of one hit in the history list. Lines of one chain form a bracket: "└" where it
// started, "│" for each kakuhen hit inside, "┌" with the chain's length where it ended.
std::string historyLine(HitKind kind, bool drawnInKakuhen, std::int64_t closedChainLength,
                        std::int64_t spinsSinceHit);

} // namespace quilbo
