#pragma once

#include <cstdint>

#include "analysis/model/machine.h"

namespace quilbo {

// The largest run accepted, as the command line offers it (the window offers fewer plays).
// They keep every count of a play and of a run, and every sum of squares, well inside its
// type, and the result arrays within 80 MB.
inline constexpr std::int64_t maxCommandLinePlays = 10'000'000;
inline constexpr std::int64_t maxSpinsPerPlay = 100'000'000;
inline constexpr int maxThreads = 256;
// No balance a play can reach may pass this many yen, so that sums and differences of
// balances stay exact 64-bit integers.
inline constexpr double maxBalanceYen = 4611686018427387904.0; // 2^62

// Whether no balance of a play of `spins` spins of the machine can pass maxBalanceYen.
bool balanceFits(const Machine& machine, std::int64_t spins);

} // namespace quilbo
