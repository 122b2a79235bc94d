#include "slumpseries.h"

#include <algorithm>

namespace quilbo {

namespace {

SlumpSeries::Column openColumn(const SpinOutcome& spin) {
    SlumpSeries::Column column;
    column.minBalance = spin.balance;
    column.maxBalance = spin.balance;
    column.lastBalance = spin.balance;
    return column;
}

void addSpin(SlumpSeries::Column& column, const SpinOutcome& spin) {
    column.minBalance = std::min(column.minBalance, spin.balance);
    column.maxBalance = std::max(column.maxBalance, spin.balance);
    column.lastBalance = spin.balance;
    ++column.spins;
    if (spin.playedInKakuhen) {
        ++column.spinsInKakuhen;
    }
    if (spin.hit == HitKind::Kakuhen && column.kakuhenHits++ == 0) {
        column.kakuhenHitBalance = spin.balance;
    }
    if (spin.hit == HitKind::Normal && column.normalHits++ == 0) {
        column.normalHitBalance = spin.balance;
    }
}

SlumpSeries::Column merged(const SlumpSeries::Column& earlier, const SlumpSeries::Column& later) {
    SlumpSeries::Column column = earlier;
    column.minBalance = std::min(earlier.minBalance, later.minBalance);
    column.maxBalance = std::max(earlier.maxBalance, later.maxBalance);
    column.lastBalance = later.lastBalance;
    if (earlier.kakuhenHits == 0) {
        column.kakuhenHitBalance = later.kakuhenHitBalance;
    }
    if (earlier.normalHits == 0) {
        column.normalHitBalance = later.normalHitBalance;
    }
    column.kakuhenHits += later.kakuhenHits;
    column.normalHits += later.normalHits;
    column.spins += later.spins;
    column.spinsInKakuhen += later.spinsInKakuhen;
    return column;
}

} // namespace

void SlumpSeries::append(const SpinOutcome& spin) {
    if (spinCount_ == 0) {
        firstSpinOffset_ = spin.totalSpins - 1;
        minBalance_ = spin.balance;
        maxBalance_ = spin.balance;
    }
    if (spinCount_ % spinsPerColumn_ == 0) {
        if (columnCount_ == columnCapacity) {
            mergePairs();
        }
        columns_[columnCount_++] = openColumn(spin);
    }
    addSpin(columns_[columnCount_ - 1], spin);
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

// Only called with every column full, so pairs never straddle a part-filled column.
void SlumpSeries::mergePairs() {
    for (std::size_t index = 0; index < columnCapacity / 2; ++index) {
        columns_[index] = merged(columns_[2 * index], columns_[2 * index + 1]);
    }
    columnCount_ = columnCapacity / 2;
    spinsPerColumn_ *= 2;
}

} // namespace quilbo
