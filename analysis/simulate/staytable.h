#pragma once

#include <cstdint>
#include <vector>

#include "analysis/simulate/playrandom.h"

namespace quilbo {

// How a stay ends, where each of at most a fixed number of spins brings one of a few outcomes
// with fixed chances: its length and outcome from one draw of Walker's alias method, in place
// of a geometric gap and a second draw for the outcome. Each outcome, and running out, is told
// by a tag of the caller's, which the draw gives back as it is. The cells are a power of two,
// so a draw's high bits pick one without a multiplication.
class StayTable {
public:
    static constexpr std::int64_t mostCells = 1 << 13;
    static constexpr int tagBits = 19;
    static constexpr std::uint32_t mostTag = (1U << tagBits) - 1;

    struct Stay {
        std::int64_t length = 0;
        std::uint32_t tag = 0;
    };
    struct Cell {
        std::uint64_t ownBelow = 0;
        std::uint32_t own = 0; // a stay's length above its tag
        std::uint32_t alias = 0;
    };

    // `chance` that a spin brings an outcome, `shares` of them summing to one, each with its
    // entry of `tags`, a stay of at most `spins` ending with `runOutTag` where none comes;
    // spins times outcomes below `mostCells`, tags at most `mostTag`.
    StayTable(double chance, const std::vector<double>& shares,
              const std::vector<std::uint32_t>& tags, std::uint32_t runOutTag, std::int64_t spins);

    // 2^cellBits() of them.
    const std::vector<Cell>& cells() const { return cells_; }
    unsigned cellBits() const { return cellBits_; }
    Stay draw(PlayRandom& random) const {
        return draw(cells_.data(), cellBits_, random.nextBits());
    }

    // The draw's high `cellBits` pick a cell, its other bits, uniform to within a part in
    // 2^(64 - cellBits), the cell's own stay or its alias; `cells` may be a copy of a table's.
    static Stay draw(const Cell* cells, unsigned cellBits, std::uint64_t bits) {
        const Cell& cell = cells[bits >> (64 - cellBits)];
        // Chosen by a mask, as a branch on so random a choice would mostly be mispredicted.
        const std::uint32_t own = 0U - (bits << cellBits < cell.ownBelow ? 1U : 0U);
        const std::uint32_t code = (cell.own & own) | (cell.alias & ~own);
        return {static_cast<std::int64_t>(code >> tagBits), code & mostTag};
    }

private:
    unsigned cellBits_ = 1;
    std::vector<Cell> cells_;
};

} // namespace quilbo
