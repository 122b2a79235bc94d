#include "analysis/tableexactmodel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/exact/linearsolve.h"
#include "analysis/model/portablemath.h"
#include "engine/spin.h"

namespace quilbo {

namespace {

// The chances that a stay ends with a hit and that its spins run out, each to its last digit
// (the one near 1 is not taken from the other), and its expected number of spins.
struct Stay {
    double hitChance = 0;
    double missChance = 0;
    double spins = 0;
};

Stay stayOf(const ModeStay& state) {
    const double p = state.hitChance;
    if (state.limit == 0)
        return p > 0 ? Stay{1.0, 0.0, 1.0 / p}
                     : Stay{0.0, 1.0, std::numeric_limits<double>::infinity()};
    const auto limit = static_cast<double>(state.limit);
    const double logMiss =
        p >= 1 ? -std::numeric_limits<double>::infinity() : limit * portableLog1p(-p);
    const double hit = -portableExpm1(logMiss);
    return {hit, portableExp(logMiss), p > 0 ? hit / p : limit};
}

// The figures a stay adds to its cycle, in the order of MachineCycle's fields. A cycle runs
// from a hit in `normal` to the next: the hit that ends a run of `normal` spins opens the next
// cycle, for its chain and all after it depend on nothing before it.
enum Reward { normalSpins, supportSpins, hits, firstHits, balls, hours, yuTimeStays, rewardCount };

double meanPayout(const std::vector<HitOutcome>& hits) {
    double payout = 0;
    for (const HitOutcome& hit : hits)
        payout += hit.share * hit.balls;
    return payout;
}

bool opensCycles(const ModeStay& state) {
    return state.mode == MachineMode::normal;
}

std::vector<double> rewardsOf(const StateGraph& graph, const ModeStay& state, const Stay& stay) {
    std::vector<double> reward(rewardCount, 0.0);
    reward[state.supportOn() ? supportSpins : normalSpins] = stay.spins;
    const double hitChance = opensCycles(state) ? 0.0 : stay.hitChance;
    reward[hits] = hitChance;
    reward[firstHits] = state.startsChains() ? hitChance : 0.0;
    reward[balls] = hitChance * meanPayout(graph.hitsOf(state)) - state.ballsPerSpin * stay.spins;
    reward[hours] = stay.spins / static_cast<double>(state.spinsPerHour);
    reward[yuTimeStays] = state.yuTime ? 1.0 : 0.0;
    return reward;
}

// The chances of going from each state to each other at the end of a stay.
Matrix transitions(const StateGraph& graph, const std::vector<Stay>& stays) {
    const std::size_t n = graph.states.size();
    Matrix next(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        const ModeStay& state = graph.states[i];
        for (const HitOutcome& hit : graph.hitsOf(state))
            next[i][static_cast<std::size_t>(hit.next)] += stays[i].hitChance * hit.share;
        next[i][static_cast<std::size_t>(state.expired)] += stays[i].missChance;
    }
    return next;
}

// Searches from `normal` along transitions of positive chance. The result keeps states that the
// machine never enters out of the equations and out of the checks on endless stays.
std::vector<bool> reachableStates(const Matrix& next) {
    std::vector<bool> reached(next.size(), false);
    std::vector<std::size_t> open{normalState};
    reached[normalState] = true;
    while (!open.empty()) {
        const std::size_t from = open.back();
        open.pop_back();
        for (std::size_t to = 0; to < next.size(); ++to)
            if (next[from][to] > 0 && !reached[to]) {
                reached[to] = true;
                open.push_back(to);
            }
    }
    return reached;
}

// Solves x_i = r_i + sum over the solved j of q_ij x_j for every solved state, where q is the
// stays' transitions less the hits in `normal` when `hitsInNormalLeave`; the others keep
// x = 0, as states where the sums stop or that are never reached.
std::optional<Matrix> solveOver(const StateGraph& graph, const std::vector<Stay>& stays,
                                const Matrix& rewards, const std::vector<bool>& solved,
                                bool hitsInNormalLeave) {
    const std::size_t n = graph.states.size();
    Matrix q(n, std::vector<double>(n, 0.0));
    std::vector<double> exits(n, 0.0);
    Matrix right(n, std::vector<double>(rewards[0].size(), 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        if (!solved[i]) {
            exits[i] = 1.0;
            continue;
        }
        const ModeStay& state = graph.states[i];
        const auto move = [&](int to, double chance, bool leaves) {
            const auto j = static_cast<std::size_t>(to);
            (leaves || !solved[j] ? exits[i] : q[i][j]) += chance;
        };
        const bool hitsLeave = hitsInNormalLeave && opensCycles(state);
        for (const HitOutcome& hit : graph.hitsOf(state))
            move(hit.next, stays[i].hitChance * hit.share, hitsLeave);
        move(state.expired, stays[i].missChance, false);
        right[i] = rewards[i];
    }
    return solveWithExits(std::move(q), std::move(exits), std::move(right));
}

void fillCycle(TableExactModel& model, const StateGraph& graph, const Matrix& toNextCycle) {
    std::vector<double> total(rewardCount, 0.0);
    total[hits] = total[firstHits] = 1.0;
    total[balls] = meanPayout(graph.normalHits);
    for (const HitOutcome& hit : graph.normalHits)
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += hit.share * toNextCycle[static_cast<std::size_t>(hit.next)][k];
    model.cycle = {total[normalSpins], total[supportSpins], total[hits],       total[firstHits],
                   total[balls],       total[hours],        total[yuTimeStays]};
}

// Of the first hits, the shares drawn in `normal` and in the 遊タイム's 時短: a cycle holds one
// first hit in `normal`.
struct FirstHitOrigins {
    double normal = 0;
    double yuTime = 0;
};

FirstHitOrigins firstHitOrigins(const MachineCycle& cycle) {
    return {1.0 / cycle.firstHits, (cycle.firstHits - 1.0) / cycle.firstHits};
}

// The states a chain is in after its first hit, as chances.
std::vector<double> afterFirstHit(const StateGraph& graph, const FirstHitOrigins& origins) {
    // Hits in `normal` and in the later stay lead on by different outcome tables, so each is
    // weighted by its own origin. Mass left on `normal` is a chain that ends with its first hit.
    std::vector<double> mass(graph.states.size(), 0.0);
    for (const HitOutcome& hit : graph.normalHits)
        mass[static_cast<std::size_t>(hit.next)] += origins.normal * hit.share;
    for (const HitOutcome& hit : graph.supportHits)
        mass[static_cast<std::size_t>(hit.next)] += origins.yuTime * hit.share;
    return mass;
}

// A chain ends where the machine comes to a state that starts chains: every state within a
// chain that runs out of spins leads to one.
void fillChainLengths(TableExactModel& model, const StateGraph& graph,
                      const std::vector<Stay>& stays, std::vector<double> mass) {
    double listed = 0;
    for (int length = 1; length < longestListedChain; ++length) {
        double ended = 0;
        std::vector<double> hitAgain(mass.size(), 0.0);
        for (std::size_t j = 0; j < mass.size(); ++j) {
            const ModeStay& state = graph.states[j];
            if (state.startsChains()) {
                ended += mass[j];
                continue;
            }
            ended += mass[j] * stays[j].missChance;
            for (const HitOutcome& hit : graph.hitsOf(state))
                hitAgain[static_cast<std::size_t>(hit.next)] +=
                    mass[j] * stays[j].hitChance * hit.share;
        }
        model.chain.lengthShare[static_cast<std::size_t>(length)] = ended;
        listed += ended;
        mass = std::move(hitAgain);
    }
    model.chain.lengthShare[longestListedChain] = std::max(0.0, 1.0 - listed);
}

// Per state within a chain: the hits still to come in the chain, and its net balls still to
// come, from entering the state to the chain's end.
std::optional<Matrix> chainToCome(const StateGraph& graph, const std::vector<Stay>& stays,
                                  const std::vector<bool>& reached) {
    const std::size_t n = graph.states.size();
    Matrix rewards(n, std::vector<double>(2, 0.0));
    std::vector<bool> withinChains(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const ModeStay& state = graph.states[i];
        withinChains[i] = reached[i] && !state.startsChains();
        rewards[i] = {stays[i].hitChance, stays[i].hitChance * meanPayout(graph.hitsOf(state)) -
                                              state.ballsPerSpin * stays[i].spins};
    }
    return solveOver(graph, stays, rewards, withinChains, false);
}

void fillChainMeans(TableExactModel& model, const StateGraph& graph, const FirstHitOrigins& origins,
                    const std::vector<double>& mass, const Matrix& toCome) {
    model.chain.meanLength = 1.0;
    model.chain.netBalls = origins.normal * meanPayout(graph.normalHits) +
                           origins.yuTime * meanPayout(graph.supportHits);
    for (std::size_t j = 0; j < mass.size(); ++j) {
        model.chain.meanLength += mass[j] * toCome[j][0];
        model.chain.netBalls += mass[j] * toCome[j][1];
    }
}

void fillMoney(TableExactModel& model, const TableMachine& machine) {
    const MachineCycle& cycle = model.cycle;
    model.ballsPerSpin = cycle.balls / cycle.spins();
    model.spinsPerHour = cycle.spins() / cycle.hours;
    // The same formula at three shares of own balls: all, none, and the shop's own mix.
    model.ownBallBreakEven = breakEven(machine, cycle, machine.shop.sellPrice, 1.0);
    model.cashBreakEven = breakEven(machine, cycle, machine.shop.sellPrice, 0.0);
    model.mixedBreakEven =
        breakEven(machine, cycle, machine.shop.sellPrice, machine.shop.ownBallShare);
    // gain() has the balls of the normal spins added back, so they can be charged here at their
    // mixed price instead of the selling price.
    const double yenPerCycle =
        machine.shop.sellPrice * cycle.gain(machine) -
        cycle.normalSpins * machine.normalBallsPerSpin *
            machine.yenPerNormalBall(machine.shop.sellPrice, machine.shop.ownBallShare);
    model.yenPerSpin = yenPerCycle / cycle.spins();
    model.yenPerHour = yenPerCycle / cycle.hours;
}

// The yen a stay comes to: its payouts less its spins, a spin without the support at what a
// ball of normal play costs at the shop's own-ball share, one with it at the sell price.
double stayYen(const TableMachine& machine, const StateGraph& graph, const ModeStay& state,
               const Stay& stay) {
    const double sellPrice = machine.shop.sellPrice;
    const double yenPerBall = state.supportOn()
                                  ? sellPrice
                                  : machine.yenPerNormalBall(sellPrice, machine.shop.ownBallShare);
    return sellPrice * stay.hitChance * meanPayout(graph.hitsOf(state)) -
           yenPerBall * state.ballsPerSpin * stay.spins;
}

// Per state, the yen still to come from entering it until the machine is back in normal play;
// 0 in normal play. A 遊タイム a chain's 時短 gives way to is played out, as the support holds.
std::optional<std::vector<double>> yenToNormalPlay(const TableMachine& machine,
                                                   const StateGraph& graph,
                                                   const std::vector<Stay>& stays,
                                                   const std::vector<bool>& reached) {
    const std::size_t n = graph.states.size();
    Matrix rewards(n, std::vector<double>(1, 0.0));
    std::vector<bool> supported(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        supported[i] = reached[i] && graph.states[i].supportOn();
        rewards[i][0] = stayYen(machine, graph, graph.states[i], stays[i]);
    }
    const std::optional<Matrix> solved = solveOver(graph, stays, rewards, supported, false);
    if (!solved)
        return std::nullopt;
    std::vector<double> yen;
    for (const std::vector<double>& row : *solved)
        yen.push_back(row[0]);
    return yen;
}

double yenAfterHit(const std::vector<HitOutcome>& hits, const std::vector<double>& toNormalPlay) {
    double yen = 0;
    for (const HitOutcome& hit : hits)
        yen += hit.share * toNormalPlay[static_cast<std::size_t>(hit.next)];
    return yen;
}

void fillStartSpins(TableExactModel& model, const TableMachine& machine, const StateGraph& graph,
                    const std::vector<Stay>& stays, const std::vector<double>& toNormalPlay) {
    StartSpinValues& values = model.byStartSpin;
    const double p = machine.normalHitChance();
    values.logMissPerSpin = p >= 1 ? -std::numeric_limits<double>::infinity() : portableLog1p(-p);
    ModeStay freshRun = graph.states[normalState];
    freshRun.limit = 0;
    values.withoutYuTime = stayYen(machine, graph, freshRun, stayOf(freshRun)) +
                           yenAfterHit(graph.normalHits, toNormalPlay);
    if (machine.yuTime) {
        values.yuTimeAfter = machine.yuTime->after;
        const auto entered = static_cast<std::size_t>(graph.states[normalState].expired);
        const ModeStay& yuTime = graph.states[entered];
        values.atYuTime =
            stayYen(machine, graph, yuTime, stays[entered]) +
            stays[entered].hitChance * yenAfterHit(graph.hitsOf(yuTime), toNormalPlay) +
            stays[entered].missChance * values.withoutYuTime;
    }
    for (const std::int64_t start : startSpinsOfTable(machine))
        values.rows.push_back({start, values.yenFrom(start)});
    // The value moves one way from 0 to the count: where it rises, the least counter worth 0
    // or more lies between one worth less and one worth that, and halving finds it.
    std::int64_t below = 0;
    std::int64_t above = values.yuTimeAfter;
    if (values.yenFrom(below) >= 0)
        values.breakEven = below;
    else if (values.yenFrom(above) >= 0) {
        while (above - below > 1) {
            const std::int64_t middle = below + (above - below) / 2;
            (values.yenFrom(middle) >= 0 ? above : below) = middle;
        }
        values.breakEven = above;
    }
}

} // namespace

double StartSpinValues::yenFrom(std::int64_t startSpins) const {
    if (yuTimeAfter == 0)
        return withoutYuTime;
    const std::int64_t left = std::max<std::int64_t>(yuTimeAfter - startSpins, 0);
    const double stillToReach =
        left == 0 ? 1.0 : portableExp(static_cast<double>(left) * logMissPerSpin);
    return withoutYuTime + stillToReach * (atYuTime - withoutYuTime);
}

std::vector<std::int64_t> startSpinsOfTable(const TableMachine& machine) {
    std::vector<std::int64_t> starts;
    if (!machine.yuTime) {
        for (std::int64_t start = 0; start <= 500; start += 50)
            starts.push_back(start);
        return starts;
    }
    constexpr std::int64_t mostRows = 200;
    constexpr std::array<std::int64_t, 3> mantissas{1, 2, 5};
    const std::int64_t after = machine.yuTime->after;
    std::int64_t scale = 10;
    std::size_t mantissa = 0;
    while ((after - 1) / (scale * mantissas[mantissa]) >= mostRows)
        if (++mantissa == mantissas.size()) {
            mantissa = 0;
            scale *= 10;
        }
    const std::int64_t step = scale * mantissas[mantissa];
    for (std::int64_t start = 0; start < after; start += step)
        starts.push_back(start);
    starts.push_back(after);
    return starts;
}

// `balls` is net of all spins; adding back those of the normal spins leaves what must pay for
// them. A cycle of -50 balls with 200 normal spins at 4 balls gains 750.
double MachineCycle::gain(const TableMachine& machine) const {
    return balls + machine.normalBallsPerSpin * normalSpins;
}

std::optional<double> breakEven(const TableMachine& machine, const MachineCycle& cycle,
                                double sellPrice, double ownBallShare) {
    const double gainYen = sellPrice * cycle.gain(machine);
    // Without a positive gain no number of spins breaks even. The negated test also catches NaN.
    if (!(gainYen > 0))
        return std::nullopt;
    // Bought balls cost their purchase price, own balls the yen they would have sold for: 250
    // balls at 3.5 yen are worth 875.
    const double yenPer1000YenOfBalls = (1.0 - ownBallShare) * static_cast<double>(purchaseYen) +
                                        ownBallShare * sellPrice * machine.ballsPer1000Yen;
    // Solves normalSpins / x * cost = gainYen for x. With own balls only, 200 normal spins and a
    // gain of 750 balls at 3.5 yen, x is 200 * 875 / 2625, about 66.7.
    return cycle.normalSpins * yenPer1000YenOfBalls / gainYen;
}

std::array<double, borderBallsPer100YenAt4Yen.size()> borderBallsPer100Yen(double buyPrice) {
    std::array<double, borderBallsPer100YenAt4Yen.size()> rates{};
    for (std::size_t i = 0; i < rates.size(); ++i)
        rates[i] = borderBallsPer100YenAt4Yen[i] * 4 / buyPrice;
    return rates;
}

std::array<double, borderBallsPer100YenAt4Yen.size()> borderSellPrices(double buyPrice) {
    std::array<double, borderBallsPer100YenAt4Yen.size()> prices = borderBallsPer100Yen(buyPrice);
    for (double& price : prices)
        price = 100 / price;
    return prices;
}

LongestStay longestStayWithinChains(const TableMachine& machine) {
    const StateGraph graph = stateGraph(machine);
    const std::vector<Stay> stays = [&] {
        std::vector<Stay> all;
        for (const ModeStay& state : graph.states)
            all.push_back(stayOf(state));
        return all;
    }();
    const std::size_t n = graph.states.size();
    constexpr double never = -std::numeric_limits<double>::infinity();
    // Per state within chains: the log of the chance that a stay there ends the chain.
    std::vector<double> logEnd(n, never);
    for (std::size_t i = 0; i < n; ++i) {
        const ModeStay& state = graph.states[i];
        if (state.startsChains())
            continue;
        double endingHits = 0;
        for (const HitOutcome& hit : graph.hitsOf(state))
            endingHits +=
                graph.states[static_cast<std::size_t>(hit.next)].startsChains() ? hit.share : 0.0;
        const double p = state.hitChance;
        const double logMiss = state.limit == 0 || p >= 1
                                   ? never
                                   : static_cast<double>(state.limit) * portableLog1p(-p);
        const double logHitEnd = portableLog(stays[i].hitChance * endingHits);
        const double high = std::max(logMiss, logHitEnd);
        logEnd[i] = high == never
                        ? never
                        : high + portableLog1p(portableExp(std::min(logMiss, logHitEnd) - high));
    }
    // The states the machine can come to from one, by any row of a hit or the end of a stay's
    // spins; without leaving the chain when `withinChainsOnly`.
    const auto cameTo = [&](std::size_t from, bool withinChainsOnly) {
        std::vector<bool> reached(n, false);
        std::vector<std::size_t> open{from};
        reached[from] = true;
        while (!open.empty()) {
            const ModeStay& state = graph.states[open.back()];
            open.pop_back();
            std::vector<std::size_t> next;
            if (state.limit > 0)
                next.push_back(static_cast<std::size_t>(state.expired));
            for (const HitOutcome& hit : graph.hitsOf(state))
                if (hit.share > 0 && state.hitChance > 0)
                    next.push_back(static_cast<std::size_t>(hit.next));
            for (const std::size_t to : next)
                if (!reached[to] && !(withinChainsOnly && graph.states[to].startsChains())) {
                    reached[to] = true;
                    open.push_back(to);
                }
        }
        return reached;
    };
    const std::vector<bool> reached = cameTo(normalState, false);
    LongestStay longest{never};
    for (std::size_t i = 0; i < n; ++i) {
        if (!reached[i] || graph.states[i].startsChains())
            continue;
        const std::vector<bool> onward = cameTo(i, true);
        double greatestLogEnd = never;
        for (std::size_t j = 0; j < n; ++j)
            if (onward[j])
                greatestLogEnd = std::max(greatestLogEnd, logEnd[j]);
        // The stays to come number at least 1 / end, the hits one fewer: log(1 / end - 1).
        const double logHits = -greatestLogEnd + portableLog1p(-portableExp(greatestLogEnd));
        if (logHits > longest.logHits)
            longest = {logHits, graph.states[i].mode, graph.states[i].limit};
    }
    return longest;
}

TableExactModel tableExactModel(const TableMachine& machine) {
    TableExactModel model;
    const StateGraph graph = stateGraph(machine);
    std::vector<Stay> stays;
    Matrix rewards;
    for (const ModeStay& state : graph.states) {
        stays.push_back(stayOf(state));
        rewards.push_back(rewardsOf(graph, state, stays.back()));
    }
    model.hitChanceByMode[static_cast<std::size_t>(MachineMode::normal)] =
        machine.normalHitChance();
    model.hitChanceByMode[static_cast<std::size_t>(MachineMode::jitan)] = machine.normalHitChance();
    model.hitChanceByMode[static_cast<std::size_t>(MachineMode::kakuhen)] =
        machine.supportHitChance();
    model.hitChanceByMode[static_cast<std::size_t>(MachineMode::st)] = machine.supportHitChance();

    const std::vector<bool> reached = reachableStates(transitions(graph, stays));
    for (std::size_t i = 0; i < graph.states.size(); ++i) {
        const ModeStay& state = graph.states[i];
        if (reached[i] && hasFixedLength(state.mode))
            model.fixedStays.push_back(
                {static_cast<int>(i), state.mode, state.limit, state.yuTime, stays[i].hitChance});
        if (reached[i] && !std::isfinite(stays[i].spins))
            return model; // a mode that is never left
    }
    if (stays[normalState].hitChance <= 0 && !machine.yuTime)
        return model;
    const std::optional<Matrix> toNextCycle = solveOver(graph, stays, rewards, reached, true);
    const std::optional<Matrix> toCome = chainToCome(graph, stays, reached);
    if (!toNextCycle || !toCome)
        return model;
    fillCycle(model, graph, *toNextCycle);
    if (machine.yuTime)
        model.yuTimeReached = model.cycle.yuTimeStays / model.cycle.hits;
    if (!(model.cycle.firstHits > 0))
        return model;
    const FirstHitOrigins origins = firstHitOrigins(model.cycle);
    const std::vector<double> mass = afterFirstHit(graph, origins);
    fillChainLengths(model, graph, stays, mass);
    fillChainMeans(model, graph, origins, mass, *toCome);
    fillMoney(model, machine);
    if (const auto toNormalPlay = yenToNormalPlay(machine, graph, stays, reached))
        fillStartSpins(model, machine, graph, stays, *toNormalPlay);
    model.exists = true;
    return model;
}

} // namespace quilbo
