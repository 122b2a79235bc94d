#include "analysis/batch/simulatedfigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "analysis/batch/parallelsort.h"

namespace quilbo {

namespace {

constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

// Mean and its standard error from exact sums; n * sum of squares - sum^2 is formed without
// rounding.
Estimate meanOf(std::int64_t count, std::int64_t sum, WideCount squares) {
    if (count <= 0)
        return {unknown, unknown};
    const double mean = static_cast<double>(sum) / static_cast<double>(count);
    if (count == 1)
        return {mean, unknown};
    const WideCount spread = static_cast<WideCount>(count) * squares -
                             static_cast<WideCount>(sum) * static_cast<WideCount>(sum);
    const double variance =
        static_cast<double>(spread) / (static_cast<double>(count) * static_cast<double>(count - 1));
    return {mean, std::sqrt(variance / static_cast<double>(count))};
}

std::int64_t floorDiv(std::int64_t numerator, std::int64_t divisor) {
    return numerator / divisor - (numerator % divisor < 0 ? 1 : 0);
}

// The smallest width of 1, 2 or 5 times a power of ten that covers the balances in at most
// maxHistogramBins bins aligned on multiples of the width.
std::vector<BalanceBin> histogram(std::span<const std::int64_t> sorted) {
    std::vector<BalanceBin> bins;
    if (sorted.empty())
        return bins;
    const std::int64_t lowest = sorted.front();
    const std::int64_t highest = sorted.back();
    std::int64_t width = 1;
    std::int64_t start = lowest;
    for (std::int64_t decade = 1;; decade *= 10) {
        bool fits = false;
        for (const std::int64_t step : {1, 2, 5}) {
            width = step * decade;
            start = floorDiv(lowest, width) * width;
            // Unsigned: the span of balances near +-2^62 passes the signed range.
            const auto span =
                static_cast<std::uint64_t>(highest) - static_cast<std::uint64_t>(start);
            if (span / static_cast<std::uint64_t>(width) < maxHistogramBins) {
                fits = true;
                break;
            }
        }
        if (fits)
            break;
    }
    auto from = sorted.begin();
    for (std::int64_t edge = start; from != sorted.end(); edge += width) {
        const auto to = std::lower_bound(from, sorted.end(), edge + width);
        bins.push_back({edge, edge + width, static_cast<std::int64_t>(to - from)});
        from = to;
    }
    return bins;
}

BalanceFigures balanceFigures(PlaySlots<std::int64_t> balances, double hours, int threads) {
    BalanceFigures figures;
    figures.plays = static_cast<std::int64_t>(balances.size());
    if (balances.empty()) {
        figures.winRate = figures.mean = figures.perHour = {unknown, unknown};
        figures.standardDeviation = unknown;
        return figures;
    }
    parallelSort(balances, threads);
    const auto n = static_cast<double>(balances.size());
    const auto wins = balances.end() - std::upper_bound(balances.begin(), balances.end(), 0);
    figures.winRate = shareOf(wins, figures.plays);

    double sum = 0;
    for (const std::int64_t balance : balances)
        sum += static_cast<double>(balance);
    const double mean = sum / n;
    double squares = 0;
    for (const std::int64_t balance : balances)
        squares += (static_cast<double>(balance) - mean) * (static_cast<double>(balance) - mean);
    figures.standardDeviation = balances.size() > 1 ? std::sqrt(squares / (n - 1)) : unknown;
    figures.mean = {mean, figures.standardDeviation / std::sqrt(n)};
    figures.perHour = {mean / hours, figures.mean.standardError / hours};

    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        figures.percentiles[i] = balances[percentileIndex(balances.size(), balancePercentiles[i])];
    figures.lowest = balances.front();
    figures.highest = balances.back();
    figures.histogram = histogram(balances);
    return figures;
}

} // namespace

Estimate shareOf(std::int64_t part, std::int64_t whole) {
    if (whole <= 0)
        return {unknown, unknown};
    const double p = static_cast<double>(part) / static_cast<double>(whole);
    return {p, std::sqrt(p * (1.0 - p) / static_cast<double>(whole))};
}

std::size_t percentileIndex(std::size_t count, int percent) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(count)));
    return std::max<std::size_t>(rank, 1) - 1;
}

bool Estimate::known() const {
    return !std::isnan(value);
}

SimulatedFigures simulatedFigures(RunResult run, double hours, int threads) {
    SimulatedFigures figures;
    const RunTally& tally = run.tally;
    figures.balance = balanceFigures(std::move(run.balances), hours, threads);
    figures.normalHitRate = shareOf(tally.normalModeHits, tally.normalSpins);
    figures.kakuhenHitRate = shareOf(tally.kakuhenModeHits, tally.kakuhenSpins);
    figures.chainShareOfFirstHits = shareOf(tally.chainsStarted, tally.normalModeHits);
    figures.hitsPerPlay = meanOf(tally.plays, tally.hits(), tally.hitSquares);
    figures.chainsPerPlay = meanOf(tally.plays, tally.chainsStarted, tally.chainSquares);
    const ChainTally& chains = tally.chains;
    figures.closedChains = chains.closed;
    figures.unendingChains = chains.unending;
    figures.meanChainLength = meanOf(chains.closed, chains.lengthSum, chains.lengthSquares);
    for (std::size_t length = 0; length < chains.byLength.size(); ++length)
        figures.chainLengthShare[length] = shareOf(chains.byLength[length], chains.closed);
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        figures.playsWithDrySpell[i] = shareOf(tally.playsWithDrySpell[i], tally.plays);
    return figures;
}

} // namespace quilbo
