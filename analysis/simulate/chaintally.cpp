#include "analysis/simulate/chaintally.h"

#include <algorithm>

namespace quilbo {

void ChainTally::recordClosed(std::int64_t length) {
    ++byLength[static_cast<std::size_t>(std::min<std::int64_t>(length, longestListedChain))];
    ++closed;
    lengthSum += length;
    lengthSquares += static_cast<WideCount>(length) * static_cast<WideCount>(length);
}

ChainTally& ChainTally::operator+=(const ChainTally& other) {
    for (std::size_t i = 0; i < byLength.size(); ++i)
        byLength[i] += other.byLength[i];
    closed += other.closed;
    lengthSum += other.lengthSum;
    lengthSquares += other.lengthSquares;
    unending += other.unending;
    return *this;
}

} // namespace quilbo
