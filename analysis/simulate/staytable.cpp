#include "analysis/simulate/staytable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/model/portablemath.h"

namespace quilbo {

namespace {

std::uint64_t boundOf(double share) {
    const double bound = std::ldexp(share, 64);
    return bound >= 0x1.0p64 ? std::numeric_limits<std::uint64_t>::max()
                             : static_cast<std::uint64_t>(std::max(bound, 0.0));
}

} // namespace

// Vose's construction: each cell short of its share of the draws is filled up by one of those
// above it, which keeps the rest. The cells beyond the stays, to make up a power of two, have
// no share and always give their alias.
StayTable::StayTable(double chance, const std::vector<double>& shares,
                     const std::vector<std::uint32_t>& tags, std::uint32_t runOutTag,
                     std::int64_t spins) {
    assert(chance > 0 && chance <= 1 && spins > 0 && !shares.empty());
    assert(static_cast<std::int64_t>(shares.size()) * spins < mostCells);
    assert(tags.size() == shares.size());
    std::vector<std::uint32_t> codes;
    std::vector<double> chances;
    const double logOfMiss = portableLog1p(-chance);
    for (std::int64_t length = 1; length <= spins; ++length) {
        const double missesFirst = chance < 1
                                       ? portableExp(static_cast<double>(length - 1) * logOfMiss)
                                       : (length == 1 ? 1.0 : 0.0);
        for (std::size_t outcome = 0; outcome < shares.size(); ++outcome) {
            codes.push_back(static_cast<std::uint32_t>(length) << tagBits | tags[outcome]);
            chances.push_back(missesFirst * chance * shares[outcome]);
        }
    }
    codes.push_back(static_cast<std::uint32_t>(spins) << tagBits | runOutTag);
    chances.push_back(chance < 1 ? portableExp(static_cast<double>(spins) * logOfMiss) : 0.0);
    cellBits_ = static_cast<unsigned>(std::bit_width(chances.size() - 1));
    // Rounding may leave a cell unfilled at the end; one beyond the stays gives the likeliest.
    const std::uint32_t likeliest =
        codes[static_cast<std::size_t>(std::ranges::max_element(chances) - chances.begin())];
    codes.resize(std::size_t{1} << cellBits_, likeliest);
    chances.resize(codes.size(), 0.0);

    const double total = std::accumulate(chances.begin(), chances.end(), 0.0);
    const auto count = static_cast<double>(chances.size());
    std::vector<std::size_t> short_;
    std::vector<std::size_t> over;
    for (std::size_t cell = 0; cell < chances.size(); ++cell) {
        chances[cell] *= count / total;
        (chances[cell] < 1 ? short_ : over).push_back(cell);
    }
    cells_.resize(chances.size());
    for (std::size_t cell = 0; cell < cells_.size(); ++cell)
        cells_[cell] = {std::numeric_limits<std::uint64_t>::max(), codes[cell], codes[cell]};
    while (!short_.empty() && !over.empty()) {
        const std::size_t filled = short_.back();
        short_.pop_back();
        const std::size_t giver = over.back();
        cells_[filled].ownBelow = boundOf(chances[filled]);
        cells_[filled].alias = codes[giver];
        chances[giver] -= 1 - chances[filled];
        if (chances[giver] < 1) {
            over.pop_back();
            short_.push_back(giver);
        }
    }
}

} // namespace quilbo
