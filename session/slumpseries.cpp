#include "session/slumpseries.h"

#include <algorithm>

namespace quilbo {

namespace {

using Column = SlumpSeries::Column;

Column columnOf(const SpinOutcome& spin) {
    Column column;
    column.firstBalance = spin.balance;
    column.minBalance = spin.balance;
    column.maxBalance = spin.balance;
    column.lastBalance = spin.balance;
    column.spins = 1;
    column.spinsInKakuhen = spin.playedInKakuhen ? 1 : 0;
    column.kakuhenHits = spin.hit == HitKind::Kakuhen ? 1 : 0;
    column.normalHits = spin.hit == HitKind::Normal ? 1 : 0;
    column.kakuhenHitBalance = spin.balance;
    column.normalHitBalance = spin.balance;
    return column;
}

} // namespace

void SlumpSeries::Column::extend(const Column& later) {
    minBalance = std::min(minBalance, later.minBalance);
    maxBalance = std::max(maxBalance, later.maxBalance);
    lastBalance = later.lastBalance;
    if (kakuhenHits == 0)
        kakuhenHitBalance = later.kakuhenHitBalance;
    if (normalHits == 0)
        normalHitBalance = later.normalHitBalance;
    kakuhenHits += later.kakuhenHits;
    normalHits += later.normalHits;
    spins += later.spins;
    spinsInKakuhen += later.spinsInKakuhen;
}

void SlumpSeries::append(const SpinOutcome& spin) {
    if (spinCount_ == 0) {
        firstSpinOffset_ = spin.totalSpins - 1;
        minBalance_ = spin.balance;
        maxBalance_ = spin.balance;
    }
    const Column single = columnOf(spin);
    if (columnCount_ > 0 && columns_[columnCount_ - 1].spins < spinsPerColumn_) {
        columns_[columnCount_ - 1].extend(single);
    } else {
        if (columnCount_ == columnCapacity)
            mergePairs();
        columns_[columnCount_++] = single;
    }
    ++spinCount_;
    minBalance_ = std::min(minBalance_, spin.balance);
    maxBalance_ = std::max(maxBalance_, spin.balance);
    ++version_;
}

void SlumpSeries::clear() {
    columnCount_ = 0;
    spinsPerColumn_ = 1;
    spinCount_ = 0;
    firstSpinOffset_ = 0;
    minBalance_ = 0;
    maxBalance_ = 0;
    ++version_;
}

// Only called with every column full, so that each merged column is full too.
void SlumpSeries::mergePairs() {
    for (std::size_t index = 0; index < columnCapacity / 2; ++index) {
        columns_[index] = columns_[2 * index];
        columns_[index].extend(columns_[2 * index + 1]);
    }
    columnCount_ = columnCapacity / 2;
    spinsPerColumn_ *= 2;
}

} // namespace quilbo
