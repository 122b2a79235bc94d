#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quilbo {

// The most balances one play notes on its way, whatever its length.
inline constexpr std::int64_t maxCheckpoints = 48;

// The spins after which a play notes its balance (the balance it would end with, were it to
// end there), in increasing order, and where the balances go: one slot per spin count.
struct Checkpoints {
    std::span<const std::int64_t> spins;
    std::span<std::int64_t> balances;
};

// Every whole hour and the end of the play; for a play of more than maxCheckpoints of them,
// maxCheckpoints evenly spaced spin counts instead. The last is always `spinsPerPlay`.
std::vector<std::int64_t> checkpointSpins(std::int64_t spinsPerPlay, std::int64_t spinsPerHour);

} // namespace quilbo
