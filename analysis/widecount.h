#pragma once

namespace quilbo {

// Sums of squares of per-play counts: even the largest run accepted stays far below 2^128.
__extension__ using WideCount = unsigned __int128;

} // namespace quilbo
