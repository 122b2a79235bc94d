#include "analysis/exact/exactfigures.h"

#include <algorithm>
#include <map>
#include <utility>

#include "analysis/exact/linearsolve.h"
#include "analysis/exact/playhours.h"
#include "analysis/exact/segments.h"

namespace quilbo {

namespace {

constexpr double purchaseYen = 1000; // what `ShopTerms::ballsPer1000Yen` costs
constexpr double listedTail = 1e-12;
constexpr std::size_t mostListedLengths = 100000;
// The forms play takes right after a hit: a state, with the hits made so far in one that ends
// after a number of them. The long run is solved over them as a dense system.
constexpr std::size_t mostEntries = 512;

// Play right after a hit: the state it led to and, for a state that ends after a number of
// hits and that the hit kept, the hits made in the stay so far.
using Entry = std::pair<int, std::int64_t>;

struct HitAt {
    int node = 0;
    std::int64_t hitsMade = 0;
    double chance = 0;
};

using Moves = std::map<int, double>; // to entries, by index

double yenPerNormalBall(const ShopTerms& shop, double sellPrice, double ownBallShare) {
    return (1.0 - ownBallShare) * purchaseYen / shop.ballsPer1000Yen() + ownBallShare * sellPrice;
}

class FiguresBuilder {
public:
    FiguresBuilder(const StateMachine& machine, const ShopTerms& shop, double hours)
        : machine_(machine)
        , shop_(shop)
        , hours_(hours)
        , segments_(machine, shop)
        , layout_(segments_.layout()) {
        for (const MachineState& state : machine.states) {
            double payout = 0;
            double seconds = 0;
            for (const StateHit& hit : state.hits) {
                payout += hit.share * hit.balls;
                seconds += hit.share * hit.seconds;
            }
            payout_.push_back(payout);
            seconds_.push_back(seconds);
        }
    }

    ExactFigures figures() {
        ExactFigures figures;
        figures.tooLarge = segments_.tooLarge();
        if (!segments_.solved())
            return figures;
        if (!findEntries()) {
            figures.tooLarge = true;
            return figures;
        }
        const std::optional<std::vector<double>> cycle = longRunCycle();
        if (!cycle)
            return figures;
        fillLongRun(figures, *cycle);
        if (!fillChains(figures, *cycle))
            return figures;
        fillStartSpins(figures);
        figures.exists = true;
        return figures;
    }

private:
    const MachineState& stateAt(int node) const {
        return machine_.states[static_cast<std::size_t>(stateOfNode(node))];
    }
    const SpinLaw& lawAt(int node) const {
        return segments_.laws()[static_cast<std::size_t>(stateOfNode(node))];
    }

    int entryIndex(const Entry& entry) {
        const auto [found, added] = index_.try_emplace(entry, static_cast<int>(entries_.size()));
        if (added) {
            entries_.push_back(entry);
            open_.push_back(found->second);
        }
        return found->second;
    }

    // The hits a segment from `start` ends in; the first stay of a state that ends after a
    // number of hits carries on the hits made in it.
    std::vector<HitAt> hitsOf(const double* values, int start, std::int64_t hitsMade) const {
        std::vector<HitAt> hits;
        for (int node = 0; node < layout_.nodes; ++node) {
            double chance = values[layout_.hitsAt(node)];
            if (!(chance > 0))
                continue;
            if (node == start && hitsMade > 0) {
                const double first = segments_.firstStayHit(start);
                hits.push_back({node, hitsMade, first});
                chance = std::max(0.0, chance - first);
            }
            hits.push_back({node, 0, chance});
        }
        return hits;
    }

    // Where a hit leads, by its rows' shares.
    std::vector<std::pair<int, double>> nextEntries(const HitAt& hit) {
        std::vector<std::pair<int, double>> next;
        const int s = stateOfNode(hit.node);
        const MachineState& state = stateAt(hit.node);
        for (const StateHit& row : state.hits) {
            if (!(row.share > 0))
                continue;
            Entry entry{row.next, 0};
            if (state.end == StateEnd::afterHits && row.next == s)
                entry = hit.hitsMade + 1 >= state.endsAfter ? Entry{state.endsIn, 0}
                                                            : Entry{s, hit.hitsMade + 1};
            next.emplace_back(entryIndex(entry), row.share);
        }
        return next;
    }

    // False when play after a hit takes more forms than the solver takes on.
    bool findEntries() {
        const std::int64_t after = segments_.yuTimeAfter();
        hitFromNormalPlay_.assign(static_cast<std::size_t>(layout_.nodes), false);
        for (std::int64_t counter = 0; counter <= after; ++counter) {
            const double* values = segments_.fromNormalPlay(counter);
            for (int node = 0; node < layout_.nodes; ++node)
                if (values[layout_.hitsAt(node)] > 0)
                    hitFromNormalPlay_[static_cast<std::size_t>(node)] = true;
        }
        for (int node = 0; node < layout_.nodes; ++node)
            if (hitFromNormalPlay_[static_cast<std::size_t>(node)])
                nextEntries({node, 0, 1.0});
        while (!open_.empty()) {
            if (entries_.size() > mostEntries)
                return false;
            const int e = open_.front();
            open_.erase(open_.begin());
            const auto [state, hitsMade] = entries_[static_cast<std::size_t>(e)];
            const int start =
                nodeOf(state, machine_.states[static_cast<std::size_t>(state)].support);
            const double* values = segments_.afterHit(start);
            if (static_cast<std::size_t>(e) >= values_.size()) {
                values_.resize(static_cast<std::size_t>(e) + 1);
                moves_.resize(values_.size());
                inChain_.resize(values_.size());
                firstTo_.resize(values_.size());
                endChance_.resize(values_.size());
            }
            values_[static_cast<std::size_t>(e)] = values;
            for (const HitAt& hit : hitsOf(values, start, hitsMade)) {
                const bool inChain = inChainAt(hit.node);
                if (!inChain)
                    endChance_[static_cast<std::size_t>(e)] += hit.chance;
                for (const auto& [to, share] : nextEntries(hit)) {
                    moves_[static_cast<std::size_t>(e)][to] += hit.chance * share;
                    (inChain ? inChain_ : firstTo_)[static_cast<std::size_t>(e)][to] +=
                        hit.chance * share;
                }
            }
        }
        return true;
    }

    std::vector<bool> reachedFrom(int e) const {
        std::vector<bool> reached(entries_.size(), false);
        std::vector<int> open{e};
        reached[static_cast<std::size_t>(e)] = true;
        while (!open.empty()) {
            const int from = open.back();
            open.pop_back();
            for (const auto& [to, chance] : moves_[static_cast<std::size_t>(from)])
                if (chance > 0 && !reached[static_cast<std::size_t>(to)]) {
                    reached[static_cast<std::size_t>(to)] = true;
                    open.push_back(to);
                }
        }
        return reached;
    }

    // The long run repeats from one entry the play comes back to for ever: the expected
    // figures from it to its next return, with the first hits that lead to each entry. None
    // when the play can settle in more than one closed set of entries.
    std::optional<std::vector<double>> longRunCycle() {
        const std::size_t count = entries_.size();
        std::vector<std::vector<bool>> reached;
        for (std::size_t e = 0; e < count; ++e)
            reached.push_back(reachedFrom(static_cast<int>(e)));
        const auto recurrent = [&](std::size_t e) {
            for (std::size_t to = 0; to < count; ++to)
                if (reached[e][to] && !reached[to][e])
                    return false;
            return true;
        };
        std::optional<std::size_t> home;
        for (std::size_t e = 0; e < count; ++e)
            if (recurrent(e)) {
                if (!home)
                    home = e;
                else if (!reached[*home][e])
                    return std::nullopt;
            }
        if (!home)
            return std::nullopt;
        const std::size_t width = layout_.width();
        std::vector<std::size_t> solved; // the entries of the closed set, by their order there
        std::vector<std::size_t> place(count, count);
        for (std::size_t e = 0; e < count; ++e)
            if (reached[*home][e]) {
                place[e] = solved.size();
                solved.push_back(e);
            }
        const std::size_t n = solved.size();
        Matrix q(n, std::vector<double>(n, 0.0));
        std::vector<double> exits(n, 0.0);
        Matrix right(n, std::vector<double>(width + count, 0.0));
        for (std::size_t a = 0; a < n; ++a) {
            const std::size_t e = solved[a];
            for (const auto& [to, chance] : moves_[e])
                (static_cast<std::size_t>(to) == *home
                     ? exits[a]
                     : q[a][place[static_cast<std::size_t>(to)]]) += chance;
            std::copy(values_[e], values_[e] + width, right[a].begin());
            for (const auto& [to, chance] : firstTo_[e])
                right[a][width + static_cast<std::size_t>(to)] += chance;
        }
        std::optional<Matrix> x = solveWithExits(std::move(q), std::move(exits), std::move(right));
        if (!x)
            return std::nullopt;
        return (*x)[place[*home]];
    }

    double spinYen(int node) const {
        const SpinLaw& law = lawAt(node);
        const double costYen = stateAt(node).support
                                   ? shop_.sellPrice
                                   : yenPerNormalBall(shop_, shop_.sellPrice, shop_.ownBallShare);
        return shop_.sellPrice * law.eventBalls - costYen * law.cost;
    }

    void fillLongRun(ExactFigures& figures, const std::vector<double>& cycle) {
        const std::size_t states = machine_.states.size();
        std::vector<double> spins(states, 0.0);
        std::vector<double> hits(states, 0.0);
        double allSpins = 0;
        double normalSpins = 0;
        double allHits = 0;
        double gain = 0;
        double hours = 0;
        double yen = 0;
        firstHits_ = 0;
        firstPayout_ = 0;
        for (int node = 0; node < layout_.nodes; ++node) {
            const auto s = static_cast<std::size_t>(stateOfNode(node));
            const SpinLaw& law = lawAt(node);
            const double nodeSpins = cycle[layout_.spinsAt(node)];
            const double nodeHits = cycle[layout_.hitsAt(node)];
            spins[s] += nodeSpins;
            hits[s] += nodeHits;
            allSpins += nodeSpins;
            allHits += nodeHits;
            if (!inChainAt(node)) {
                firstHits_ += nodeHits;
                firstPayout_ += nodeHits * payout_[s];
            }
            gain += nodeHits * payout_[s] + nodeSpins * law.eventBalls;
            if (stateAt(node).support)
                gain -= nodeSpins * law.cost;
            else
                normalSpins += nodeSpins;
            hours += nodeSpins * law.hours + nodeHits * seconds_[s] / 3600.0;
            yen += nodeSpins * spinYen(node) + nodeHits * shop_.sellPrice * payout_[s];
        }
        const double normalBalls = normalSpins * shop_.ballsPerNormalSpin();
        figures.hitsPerFirstHit = allHits / firstHits_;
        figures.spinsPerFirstHit = allSpins / firstHits_;
        figures.spinsPerHour = allSpins / hours;
        figures.ballsPerSpin = (gain - normalBalls) / allSpins;
        figures.yenPerSpin = yen / allSpins;
        figures.yenPerHour = yen / hours;
        if (machine_.yuTime)
            figures.yuTimeReached = cycle[layout_.yuTimeStays()] / allHits;
        const auto breakEven = [&](double sellPrice, double ownBallShare) -> std::optional<double> {
            const double gainYen = sellPrice * gain;
            if (!(gainYen > 0))
                return std::nullopt;
            const double yenPer1000YenOfBalls = (1.0 - ownBallShare) * purchaseYen +
                                                ownBallShare * sellPrice * shop_.ballsPer1000Yen();
            return normalSpins * yenPer1000YenOfBalls / gainYen;
        };
        const auto breakEvens = [&](double sellPrice) {
            return BreakEvens{breakEven(sellPrice, 0.0), breakEven(sellPrice, shop_.ownBallShare),
                              breakEven(sellPrice, 1.0)};
        };
        figures.breakEven = breakEvens(shop_.sellPrice);
        for (const double rate : borderRatesAt4Yen) {
            const double ballsPer100Yen = rate * 4 / shop_.buyPrice;
            const double sellPrice = 100 / ballsPer100Yen;
            figures.border.push_back({ballsPer100Yen, sellPrice, breakEvens(sellPrice)});
        }
        for (std::size_t s = 0; s < states; ++s) {
            const MachineState& state = machine_.states[s];
            const SpinLaw& law = segments_.laws()[s];
            StateFigures share;
            share.spinShare = spins[s] / allSpins;
            share.timeShare = (spins[s] * law.hours + hits[s] * seconds_[s] / 3600.0) / hours;
            share.netBallsPerSpin =
                (hits[s] * payout_[s] + spins[s] * (law.eventBalls - law.cost)) / allSpins;
            share.yenPerSpin = (hits[s] * shop_.sellPrice * payout_[s] +
                                spins[s] * spinYen(nodeOf(static_cast<int>(s), false))) /
                               allSpins;
            share.hitShare = hits[s] / allHits;
            if (state.end == StateEnd::afterSpins) {
                const std::optional<std::size_t> stays = layout_.staysIn[s];
                share.stayHitChance =
                    stays && cycle[*stays] > 0
                        ? hits[s] / cycle[*stays]
                        : chanceIn(stayChancesOf(law, state.endsAfter), law, law.hit);
            }
            figures.states.push_back(share);
        }
    }

    // A chain goes on from an entry with the support on through the hits made before the
    // machine is without it again.
    bool fillChains(ExactFigures& figures, const std::vector<double>& cycle) {
        const std::size_t count = entries_.size();
        const std::size_t width = layout_.width();
        std::vector<double> starts(count, 0.0);
        double allStarts = 0;
        for (std::size_t e = 0; e < count; ++e)
            allStarts += starts[e] = cycle[width + e];
        for (double& start : starts)
            start /= allStarts;
        Matrix q(count, std::vector<double>(count, 0.0));
        Matrix right(count, std::vector<double>(3, 0.0));
        for (std::size_t e = 0; e < count; ++e) {
            for (const auto& [to, chance] : inChain_[e])
                q[e][static_cast<std::size_t>(to)] += chance;
            for (int node = 1; node < layout_.nodes; node += 2) {
                const auto s = static_cast<std::size_t>(stateOfNode(node));
                const double spins = values_[e][layout_.spinsAt(node)];
                const double hits = values_[e][layout_.hitsAt(node)];
                const SpinLaw& law = lawAt(node);
                right[e][0] += hits;
                right[e][1] += hits * payout_[s] + spins * (law.eventBalls - law.cost);
                right[e][2] += hits * shop_.sellPrice * payout_[s] + spins * spinYen(node);
            }
        }
        std::optional<Matrix> toCome = solveWithExits(std::move(q), endChance_, std::move(right));
        if (!toCome)
            return false;
        ChainLengths& chain = figures.chain;
        chain.meanLength = 1.0;
        chain.netBalls = firstPayout_ / firstHits_;
        for (std::size_t e = 0; e < count; ++e) {
            chain.meanLength += starts[e] * (*toCome)[e][0];
            chain.netBalls += starts[e] * (*toCome)[e][1];
            chainYen_.push_back((*toCome)[e][2]);
        }
        std::vector<double> mass = starts;
        double rest = 1.0;
        while (rest >= listedTail && chain.share.size() < mostListedLengths) {
            double ended = 0;
            std::vector<double> next(count, 0.0);
            for (std::size_t e = 0; e < count; ++e) {
                ended += mass[e] * endChance_[e];
                for (const auto& [to, chance] : inChain_[e])
                    next[static_cast<std::size_t>(to)] += mass[e] * chance;
            }
            chain.share.push_back(ended);
            mass = std::move(next);
            rest = 0;
            for (const double m : mass)
                rest += m;
        }
        chain.longer = rest;
        return true;
    }

    void fillStartSpins(ExactFigures& figures) {
        StartCounterValues& values = figures.byStartSpin;
        const std::int64_t after = segments_.yuTimeAfter();
        values.yuTimeAfter = after;
        // A hit from normal play is a first hit: its payout and its chain's yen.
        std::vector<double> hitYen(static_cast<std::size_t>(layout_.nodes), 0.0);
        std::vector<double> unitYen(static_cast<std::size_t>(layout_.nodes), 0.0);
        for (int node = 0; node < layout_.nodes; ++node) {
            unitYen[static_cast<std::size_t>(node)] = spinYen(node);
            if (!hitFromNormalPlay_[static_cast<std::size_t>(node)])
                continue;
            double& yen = hitYen[static_cast<std::size_t>(node)];
            yen = shop_.sellPrice * payout_[static_cast<std::size_t>(stateOfNode(node))];
            for (const auto& [to, share] : nextEntries({node, 0, 1.0}))
                yen += share * chainYen_[static_cast<std::size_t>(to)];
        }
        for (std::int64_t counter = 0; counter <= after; ++counter) {
            const double* start = segments_.fromNormalPlay(counter);
            double yen = 0;
            double spins = 0;
            for (int node = 0; node < layout_.nodes; ++node) {
                const auto n = static_cast<std::size_t>(node);
                yen += start[layout_.hitsAt(node)] * hitYen[n] +
                       start[layout_.spinsAt(node)] * unitYen[n];
                spins += start[layout_.spinsAt(node)];
            }
            values.yen.push_back(yen);
            values.spinsToFirstHit.push_back(spins);
            if (!values.breakEven && yen >= 0)
                values.breakEven = counter;
        }
        values.tableCounters = tableCountersOf(after);
        values.hours = hours_;
        ShopTerms untilTheHours = shop_;
        untilTheHours.playEnd = PlayEnd::afterHours;
        if (std::optional<std::vector<double>> yen =
                yenForHours(machine_, untilTheHours, hours_, values.tableCounters))
            values.yenForHours = std::move(*yen);
    }

    static std::vector<std::int64_t> tableCountersOf(std::int64_t after);

    const StateMachine& machine_;
    const ShopTerms& shop_;
    double hours_;
    Segments segments_;
    const SegmentLayout& layout_;
    std::vector<double> payout_;  // by state, a hit's mean
    std::vector<double> seconds_; // by state, a hit's mean
    std::map<Entry, int> index_;
    std::vector<Entry> entries_;
    std::vector<int> open_;
    std::vector<const double*> values_; // by entry, the segment from it
    std::vector<Moves> moves_;
    std::vector<Moves> inChain_;
    std::vector<Moves> firstTo_;
    std::vector<double> endChance_;
    std::vector<double> chainYen_;        // by entry, the yen still to come in its chain
    std::vector<bool> hitFromNormalPlay_; // by node, at some count
    double firstHits_ = 0;
    double firstPayout_ = 0;
};

// Every 10 spins up to the 遊タイム's count and the count itself, the step widened on a long
// count to keep the table to about 200 rows. Without 遊タイム every counter is worth the same,
// for the normal odds have no memory: 0 to 500 by 50 spans the counters players look at.
std::vector<std::int64_t> FiguresBuilder::tableCountersOf(std::int64_t after) {
    std::vector<std::int64_t> counters;
    if (after == 0) {
        for (std::int64_t counter = 0; counter <= 500; counter += 50)
            counters.push_back(counter);
        return counters;
    }
    constexpr std::int64_t mostRows = 200;
    constexpr std::array<std::int64_t, 3> mantissas{1, 2, 5};
    std::int64_t scale = 10;
    std::size_t mantissa = 0;
    while ((after - 1) / (scale * mantissas[mantissa]) >= mostRows)
        if (++mantissa == mantissas.size()) {
            mantissa = 0;
            scale *= 10;
        }
    const std::int64_t step = scale * mantissas[mantissa];
    for (std::int64_t counter = 0; counter < after; counter += step)
        counters.push_back(counter);
    counters.push_back(after);
    return counters;
}

} // namespace

double StartCounterValues::yenFrom(std::int64_t counter) const {
    if (yen.empty())
        return 0;
    return yen[static_cast<std::size_t>(std::clamp<std::int64_t>(counter, 0, yuTimeAfter))];
}

ExactFigures exactFigures(const StateMachine& machine, const ShopTerms& shop, double hours) {
    return FiguresBuilder(machine, shop, hours).figures();
}

} // namespace quilbo
