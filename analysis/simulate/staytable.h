#pragma once

#include <cstdint>
#include <vector>

#include "analysis/simulate/playrandom.h"
#include "analysis/simulate/widecount.h"

namespace quilbo {

// How a stay of at most a fixed number of spins ends, where each spin brings one of a few
// outcomes with fixed chances: its length and outcome from one draw of Walker's alias method,
// in place of a geometric gap and a second draw for the outcome.
class StayTable {
public:
    static constexpr std::int64_t mostCells = 1 << 13;
    static constexpr int runsOut = -1; // the outcome of a stay without one

    struct Stay {
        std::int64_t length = 0;
        int outcome = runsOut;
    };

    // `chance` that a spin brings an outcome, `shares` of them summing to one, a stay of at most
    // `spins`; spins times outcomes below `mostCells`.
    StayTable(double chance, const std::vector<double>& shares, std::int64_t spins);

    std::int64_t spins() const { return spins_; }

    // The draw's high part picks a cell, its low part, uniform to within a part in 2^64 / cells,
    // the cell's own stay or its alias.
    Stay draw(PlayRandom& random) const {
        const UnsignedWide product = static_cast<UnsignedWide>(random.nextBits()) * cells_.size();
        const Cell& cell = cells_[static_cast<std::size_t>(product >> 64)];
        const std::uint32_t code =
            static_cast<std::uint64_t>(product) < cell.ownBelow ? cell.own : cell.alias;
        return {static_cast<std::int64_t>(code >> outcomeBits),
                static_cast<int>(code & outcomeMask) - 1};
    }

private:
    static constexpr int outcomeBits = 16;
    static constexpr std::uint32_t outcomeMask = (1U << outcomeBits) - 1;

    struct Cell {
        std::uint64_t ownBelow = 0;
        std::uint32_t own = 0; // a stay's length above its outcome plus one
        std::uint32_t alias = 0;
    };

    std::int64_t spins_;
    std::vector<Cell> cells_;
};

} // namespace quilbo
