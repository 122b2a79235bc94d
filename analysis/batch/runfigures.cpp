#include "analysis/batch/runfigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/batch/parallelsort.h"

namespace quilbo {

namespace {

constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

Estimate meanOf(std::int64_t count, double sum, double squares) {
    if (count < 2)
        return {count == 1 ? sum : unknown, unknown};
    const auto n = static_cast<double>(count);
    const double mean = sum / n;
    const double variance = std::max(0.0, (squares - sum * mean) / (n - 1));
    return {mean, std::sqrt(variance / n)};
}

void fillPlaySpread(RunFigures& figures, PlaySlots<double> yen, double hoursSum, int threads) {
    if (yen.empty()) {
        // A run stopped before its first play.
        figures.meanPlayYen = figures.winRate = {unknown, unknown};
        figures.playYenDeviation = figures.meanPlayHours = unknown;
        figures.playYenPercentiles.fill(unknown);
        return;
    }
    const double sum = std::accumulate(yen.begin(), yen.end(), 0.0);
    const double squares = std::inner_product(yen.begin(), yen.end(), yen.begin(), 0.0);
    const auto count = static_cast<std::int64_t>(yen.size());
    figures.meanPlayYen = meanOf(count, sum, squares);
    figures.playYenDeviation = figures.meanPlayYen.standardError * std::sqrt(yen.size());
    figures.winRate = shareOf(
        std::count_if(yen.begin(), yen.end(), [](double value) { return value > 0; }), count);
    parallelSort(yen, threads);
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        figures.playYenPercentiles[i] = yen[percentileIndex(yen.size(), balancePercentiles[i])];
    figures.meanPlayHours = hoursSum / static_cast<double>(yen.size());
}

} // namespace

Estimate cycleRatio(const MomentSums<cycleValueCount>& cycles, CycleValue of, CycleValue per) {
    if (cycles.samples < 2 || cycles.sums[per] == 0)
        return {unknown, unknown};
    const auto [value, error] = cycles.ratio(of, per);
    return {value, error};
}

RunFigures runFigures(RunOfPlays run, std::size_t states, int threads) {
    RunFigures figures;
    figures.plays = run.plays;
    const auto& cycles = run.cycles;
    const MachineEvents& events = run.events;
    for (std::size_t state = 0; state < states; ++state)
        figures.stayHitChance.push_back(state < events.entries.size()
                                            ? shareOf(events.hits[state], events.entries[state])
                                            : shareOf(0, 0));
    figures.yuTimeReached = cycleRatio(cycles, cycleYuTimeStays, cycleHits);
    const ChainTally& chains = events.chains;
    for (std::size_t length = 1; length < chains.byLength.size(); ++length)
        figures.chainLengthShare[length] = shareOf(chains.byLength[length], chains.closed);
    figures.meanChainLength = meanOf(chains.closed, static_cast<double>(chains.lengthSum),
                                     static_cast<double>(chains.lengthSquares));
    figures.netBallsPerFirstHit = meanOf(chains.closed, events.chainBalls, events.chainBallSquares);
    figures.hitsPerFirstHit = cycleRatio(cycles, cycleHits, cycleFirstHits);
    figures.spinsPerFirstHit = cycleRatio(cycles, cycleSpins, cycleFirstHits);
    figures.ballsPerSpin = cycleRatio(cycles, cycleBalls, cycleSpins);
    figures.spinsPerHour = cycleRatio(cycles, cycleSpins, cycleHours);
    figures.yenPerSpin = cycleRatio(cycles, cycleYen, cycleSpins);
    figures.yenPerHour = cycleRatio(cycles, cycleYen, cycleHours);
    fillPlaySpread(figures, std::move(run.playYen), run.playHoursSum, threads);
    return figures;
}

} // namespace quilbo
