#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/spin.h"

namespace quilbo {

// The balance of one play over its spins, kept in bounded memory for drawing. The spins are
// gathered into a fixed number of columns, each covering the same power-of-two count of
// spins; when the columns are full, neighbours merge in pairs and each covers twice as many.
class SlumpSeries {
public:
    static constexpr std::size_t columnCapacity = 4096;

    struct Column {
        std::int64_t firstBalance = 0;
        std::int64_t minBalance = 0;
        std::int64_t maxBalance = 0;
        std::int64_t lastBalance = 0;
        // The balance at the first hit of each kind in the column, valid when its count is not 0.
        std::int64_t kakuhenHitBalance = 0;
        std::int64_t normalHitBalance = 0;
        std::int64_t kakuhenHits = 0;
        std::int64_t normalHits = 0;
        std::int64_t spins = 0;
        std::int64_t spinsInKakuhen = 0;

        // Takes in the spins of the column that comes right after this one.
        void extend(const Column& later);
    };

    void append(const SpinOutcome& spin);
    void clear();

    bool empty() const { return spinCount_ == 0; }
    std::int64_t spinCount() const { return spinCount_; }
    // The total spins of the play before the first spin kept here.
    std::int64_t firstSpinOffset() const { return firstSpinOffset_; }
    std::int64_t lastTotalSpins() const { return firstSpinOffset_ + spinCount_; }
    // Column i holds the spins after total spin firstSpinOffset() + i * spinsPerColumn().
    std::int64_t spinsPerColumn() const { return spinsPerColumn_; }
    std::size_t columnCount() const { return columnCount_; }
    const Column& column(std::size_t index) const { return columns_[index]; }
    std::int64_t minBalance() const { return minBalance_; }
    std::int64_t maxBalance() const { return maxBalance_; }
    std::int64_t lastBalance() const { return columns_[columnCount_ - 1].lastBalance; }
    // Grows on every change, so a view can tell whether it is behind.
    std::uint64_t version() const { return version_; }

private:
    void mergePairs();

    // Sized once: the series never allocates while the play runs.
    std::vector<Column> columns_ = std::vector<Column>(columnCapacity);
    std::size_t columnCount_ = 0;
    std::int64_t spinsPerColumn_ = 1;
    std::int64_t spinCount_ = 0;
    std::int64_t firstSpinOffset_ = 0;
    std::int64_t minBalance_ = 0;
    std::int64_t maxBalance_ = 0;
    std::uint64_t version_ = 0;
};

} // namespace quilbo
