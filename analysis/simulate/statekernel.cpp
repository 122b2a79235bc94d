#include "analysis/simulate/statekernel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "analysis/model/playclock.h"
#include "analysis/model/portablemath.h"

namespace quilbo {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
// A stay this long is one of a state that nothing can end: no play reaches half of `never`.
constexpr std::int64_t endlessSpins = never / 2;
constexpr int normalPlay = 0;
constexpr double leastChance = 0x1.0p-56;

std::uint64_t boundOf(double upTo) {
    const double bound = std::ldexp(std::min(upTo, 1.0), 64);
    return bound >= 0x1.0p64 ? std::numeric_limits<std::uint64_t>::max()
                             : static_cast<std::uint64_t>(bound);
}

// The spins without anything before the next something; the fast logarithm settles nearly all
// draws, the exact quotient the rest.
[[gnu::always_inline]] inline std::int64_t gapOf(const GeometricGap& gap, double unit) {
    const std::int64_t fast = gap.fastOrUnsettled(unit);
    if (fast >= 0) [[likely]]
        return fast;
    return static_cast<std::int64_t>(portableLog(unit) / gap.logOfMiss());
}

// The counts of `to` beyond those of `from`, balls aside.
PlayTotals countsSince(const PlayTotals& from, const PlayTotals& to) {
    PlayTotals since;
    for (std::size_t mode = 0; mode < since.spinsByMode.size(); ++mode) {
        since.spinsByMode[mode] = to.spinsByMode[mode] - from.spinsByMode[mode];
        since.hitsByMode[mode] = to.hitsByMode[mode] - from.hitsByMode[mode];
    }
    since.firstHits = to.firstHits - from.firstHits;
    since.yuTimeStays = to.yuTimeStays - from.yuTimeStays;
    since.ticks = to.ticks - from.ticks;
    return since;
}

} // namespace

MachineMode modeOf(const StateMachine& machine, int state) {
    const MachineState& of = machine.states.at(static_cast<std::size_t>(state));
    if (!of.support)
        return MachineMode::normal;
    if (of.odds == machine.states.front().odds)
        return MachineMode::jitan;
    return of.end == StateEnd::never ? MachineMode::kakuhen : MachineMode::st;
}

StateKernel::StateKernel(const StateMachine& machine, const ShopTerms& shop)
    : ticksPerHour_(playClockOf(machine).ticksPerHour)
    , yuTimeAfter_(machine.yuTime ? machine.yuTime->after : never)
    , yuTimeState_(machine.yuTime ? machine.yuTime->state : normalPlay)
    , playEnd_(shop.playEnd)
    , lossLimitYen_(shop.lossLimitYen)
    , sellPrice_(shop.sellPrice)
    , ballsPerNormalSpin_(shop.ballsPerNormalSpin())
    , yenPerNormalBall_((1.0 - shop.ownBallShare) * 1000.0 / shop.ballsPer1000Yen() +
                        shop.ownBallShare * shop.sellPrice) {
    assert(!machine.states.empty());
    assert(yuTimeAfter_ > 0);
    const double normalOdds = machine.states.front().odds;
    const auto supportOf = [&machine](int state) {
        return machine.states.at(static_cast<std::size_t>(state)).support;
    };
    yuTimeSupport_ = supportOf(yuTimeState_);
    extras_ = shop.playEnd != PlayEnd::afterHours ||
              std::ranges::any_of(machine.states, [](const MachineState& state) {
                  return !state.events.empty() || state.end == StateEnd::afterHits ||
                         std::ranges::any_of(state.hits,
                                             [](const StateHit& hit) { return hit.seconds > 0; });
              });
    const PlayClock clock{ticksPerHour_};
    for (std::size_t index = 0; index < machine.states.size(); ++index) {
        const MachineState& from = machine.states[index];
        const int self = static_cast<int>(index);
        State state;
        state.mode = static_cast<int>(modeOf(machine, self));
        state.support = from.support;
        const bool counts = machine.yuTime && from.odds == normalOdds &&
                            (!from.support || machine.yuTime->countsSupportSpins);
        state.countedSpins = counts ? -1 : 0;
        state.uncountedSpins = counts ? 0 : never;
        state.endsAfterHits = from.end == StateEnd::afterHits;
        state.spinsAtMost = from.end == StateEnd::afterSpins ? from.endsAfter : never;
        state.hitsAtMost = state.endsAfterHits ? from.endsAfter : never;
        state.endsIn = from.endsIn;
        state.endsInSupport = supportOf(from.endsIn);
        const double hitChance = from.hits.empty() ? 0.0 : 1.0 / from.odds;
        // Events that keep to the stay are counted a stay at a time, unless the loss limit
        // needs the balls spin by spin.
        const auto keepsToStay = [&](const SpinEvent& event) {
            return event.next == self && shop.playEnd != PlayEnd::atLossLimit;
        };
        double chance = hitChance;
        double selfChance = 0;
        for (const SpinEvent& event : from.events)
            (keepsToStay(event) ? selfChance : chance) += event.chance;
        chance = std::min(chance, 1.0);
        // Below this no play, however long, could see it happen; the gaps it would draw
        // would not fit a count of spins.
        state.anything = chance >= leastChance;
        state.gap = GeometricGap(chance);
        state.firstOutcome = outcomes_.size();
        double upTo = 0;
        for (const StateHit& hit : from.hits) {
            upTo += hitChance * hit.share / chance;
            outcomes_.push_back({boundOf(upTo), hit.balls, hit.next, supportOf(hit.next), true,
                                 state.endsAfterHits && hit.next == self,
                                 clock.ticksOfSeconds(hit.seconds)});
        }
        for (const SpinEvent& event : from.events) {
            if (keepsToStay(event))
                continue;
            upTo += event.chance / chance;
            outcomes_.push_back({boundOf(upTo), event.balls, event.next, supportOf(event.next),
                                 false, event.next == self, 0});
        }
        if (outcomes_.size() > state.firstOutcome) {
            outcomes_.back().below = std::numeric_limits<std::uint64_t>::max();
            state.outcomeBounds = outcomes_.size() - state.firstOutcome - 1;
        }
        // The 遊タイム is no cut in its own state: a stay there starts with the count ended.
        const std::int64_t usualCut = counts && self != yuTimeState_
                                          ? std::min(state.spinsAtMost, yuTimeAfter_)
                                          : state.spinsAtMost;
        const auto kinds = static_cast<std::int64_t>(outcomes_.size() - state.firstOutcome);
        if (state.anything && usualCut < StayTable::mostCells / kinds) {
            std::vector<double> shares;
            for (const StateHit& hit : from.hits)
                shares.push_back(hitChance * hit.share / chance);
            for (const SpinEvent& event : from.events)
                if (!keepsToStay(event))
                    shares.push_back(event.chance / chance);
            state.table = static_cast<int>(tables_.size());
            state.tableSpins = usualCut;
            tables_.emplace_back(chance, shares, usualCut);
            const std::int64_t cutAfterOwnHit =
                counts ? std::min(state.spinsAtMost, yuTimeAfter_) : state.spinsAtMost;
            state.renews = from.support && cutAfterOwnHit == usualCut &&
                           std::ranges::all_of(from.events, keepsToStay) && !state.endsAfterHits &&
                           std::ranges::all_of(
                               from.hits, [self](const StateHit& hit) { return hit.next == self; });
        }
        if (selfChance > 0) {
            state.selfCount = static_cast<int>(selfCounts_.size());
            selfCounts_.emplace_back(chance < 1 ? std::min(selfChance / (1 - chance), 1.0) : 0.0);
            state.firstSelf = selfEvents_.size();
            double share = 0;
            for (const SpinEvent& event : from.events)
                if (keepsToStay(event)) {
                    share += event.chance / selfChance;
                    selfEvents_.push_back({boundOf(share), event.balls});
                }
            selfEvents_.back().below = std::numeric_limits<std::uint64_t>::max();
            state.selfBounds = selfEvents_.size() - state.firstSelf - 1;
        }
        state.ballsPerSpin = from.support ? from.ballsPerSpin : ballsPerNormalSpin_;
        state.yenPerSpin = from.support ? -sellPrice_ * from.ballsPerSpin
                                        : -ballsPerNormalSpin_ * yenPerNormalBall_;
        state.ticksPerSpin = clock.ticksPerSpin(machine, from);
        state.spinsIn = FloorDivisor(state.ticksPerSpin);
        states_.push_back(state);
    }
}

double StateKernel::yenOf(const PlayTotals& totals) const {
    const auto normalSpins = static_cast<double>(totals.normalSpins());
    const double gain = totals.balls + ballsPerNormalSpin_ * normalSpins;
    return sellPrice_ * gain - normalSpins * ballsPerNormalSpin_ * yenPerNormalBall_;
}

// The outcomes' bounds rise, the last's above every draw: the outcome is the number of bounds
// at or below the draw, counted without a branch.
[[gnu::always_inline]] inline const StateKernel::Outcome&
StateKernel::drawOutcome(const Outcome* outcomes, std::size_t bounds, PlayRandom& random) {
    if (bounds == 0)
        return outcomes[0];
    const std::uint64_t bits = random.nextBits();
    std::size_t outcome = 0;
    for (std::size_t below = 0; below < bounds; ++below)
        outcome += bits >= outcomes[below].below ? 1 : 0;
    return outcomes[outcome];
}

// The balls of `count` events that keep to a stay, each of its kind by one draw where there
// are several kinds.
double StateKernel::selfBallsOf(const State& state, std::int64_t count, PlayRandom& random) const {
    const SelfEvent* const kinds = selfEvents_.data() + state.firstSelf;
    if (state.selfBounds == 0)
        return kinds[0].balls * static_cast<double>(count);
    double balls = 0;
    for (std::int64_t event = 0; event < count; ++event) {
        const std::uint64_t bits = random.nextBits();
        std::size_t kind = 0;
        for (std::size_t below = 0; below < state.selfBounds; ++below)
            kind += bits >= kinds[below].below ? 1 : 0;
        balls += kinds[kind].balls;
    }
    return balls;
}

// The spins of a stay of `length` that the play's ticks left and its loss limit let it play.
std::int64_t StateKernel::spinsThatFit(const State& state, std::int64_t length, bool endless,
                                       std::int64_t ticksLeft, double yen) const {
    std::int64_t fits = length;
    if (endless || length * state.ticksPerSpin > ticksLeft)
        fits = std::max<std::int64_t>(0, state.spinsIn.floorOf(ticksLeft));
    if (playEnd_ == PlayEnd::atLossLimit && state.yenPerSpin < 0) {
        const double toLimit = std::ceil((yen + lossLimitYen_) / -state.yenPerSpin);
        if (toLimit < static_cast<double>(fits))
            fits = std::max<std::int64_t>(0, static_cast<std::int64_t>(toLimit));
    }
    return fits;
}

// As in the table kernel, the counts of every stay are kept once and those of the play and of
// its whole cycles taken from them where the play ends and where its cycles start and end;
// the balls of each are summed apart, in the order of the stays. What a machine lacks, its
// 遊タイム or the rest of `Extras`, is left out of the loop when it is compiled.
StatePlayOutcome StateKernel::play(std::int64_t ticks, PlayRandom& random, MachineEvents& events,
                                   std::int64_t startCounter) const {
    if (yuTimeAfter_ != never)
        return extras_ ? playWith<true, true>(ticks, random, events, startCounter)
                       : playWith<true, false>(ticks, random, events, startCounter);
    return extras_ ? playWith<false, true>(ticks, random, events, startCounter)
                   : playWith<false, false>(ticks, random, events, startCounter);
}

template <bool withYuTime, bool withExtras>
StatePlayOutcome StateKernel::playWith(std::int64_t ticks, PlayRandom& random,
                                       MachineEvents& events, std::int64_t startCounter) const {
    const State* const states = states_.data();
    const Outcome* const outcomes = outcomes_.data();
    const StayTable* const tables = tables_.data();
    std::int64_t* const entries = events.entries.data();
    std::int64_t* const hits = events.hits.data();
    PlayRandom draws = random;
    const bool endsAtChain = withExtras && playEnd_ == PlayEnd::afterFirstChain;
    const bool endsAtLoss = withExtras && playEnd_ == PlayEnd::atLossLimit;
    PlayTotals counted;
    PlayTotals played;
    PlayTotals cyclesStart;
    double playedBalls = 0;
    double cycledBalls = 0;
    double yen = 0; // of the play, for its loss limit
    std::int64_t cycles = 0;
    std::int64_t ticksLeft = ticks;
    std::int64_t overrunLeft = overrunSpins;
    bool inPlay = true;
    bool inCycles = false;
    bool inChain = false;
    bool chainCounted = false;
    std::int64_t chainLength = 0;
    double chainBalls = 0;
    double chainBallSum = 0; // of the chains closed
    double chainBallSquares = 0;
    const auto endPlayHere = [&] {
        played = counted;
        played.balls = playedBalls;
        inPlay = false;
    };

    int at = normalPlay;
    std::int64_t spinsLeft = states[at].spinsAtMost;
    std::int64_t hitsLeft = states[at].hitsAtMost;
    std::int64_t toYuTime =
        yuTimeAfter_ == never ? never : std::max<std::int64_t>(0, yuTimeAfter_ - startCounter);
    ++entries[at];
    while (true) {
        const State& state = states[at];
        const auto mode = static_cast<std::size_t>(state.mode);
        const std::int64_t toEnd =
            withYuTime ? std::min(spinsLeft, toYuTime | state.uncountedSpins) : spinsLeft;
        bool happens = false;
        std::int64_t length = 0;
        int drawn = StayTable::runsOut; // the outcome, where the stay's table drew it
        if (toEnd == state.tableSpins) {
            const StayTable& table = tables[state.table];
            StayTable::Stay stay = table.draw(draws);
            // The stays of a chain in a state its hits renew, each ended by a hit within the
            // play, are tallied here as the rest of the loop would, without its other cases.
            if (state.renews && inPlay && inChain && !endsAtLoss) {
                while (stay.outcome != StayTable::runsOut) {
                    const std::int64_t ticksOfStay = stay.length * state.ticksPerSpin;
                    if (ticksOfStay > ticksLeft)
                        break;
                    const Outcome& outcome =
                        outcomes[state.firstOutcome + static_cast<std::size_t>(stay.outcome)];
                    double selfBalls = 0;
                    if constexpr (withExtras) {
                        if (state.selfCount >= 0)
                            selfBalls = selfBallsOf(
                                state,
                                selfCounts_[static_cast<std::size_t>(state.selfCount)].draw(
                                    stay.length - 1, draws),
                                draws);
                    }
                    const double spinBalls = state.ballsPerSpin * static_cast<double>(stay.length);
                    const double stayBalls = spinBalls - selfBalls;
                    ticksLeft -= ticksOfStay;
                    playedBalls += selfBalls - spinBalls;
                    counted.spinsByMode[mode] += stay.length;
                    counted.ticks += ticksOfStay;
                    if (inCycles)
                        cycledBalls -= stayBalls;
                    chainBalls -= stayBalls;
                    ++hits[at];
                    ++counted.hitsByMode[mode];
                    ++chainLength;
                    if constexpr (withExtras) {
                        counted.ticks += outcome.ticks;
                        ticksLeft -= outcome.ticks;
                    }
                    playedBalls += outcome.balls;
                    if (inCycles)
                        cycledBalls += outcome.balls;
                    chainBalls += outcome.balls;
                    if constexpr (withYuTime)
                        toYuTime = yuTimeAfter_;
                    spinsLeft = state.spinsAtMost;
                    ++entries[at];
                    stay = table.draw(draws);
                }
            }
            happens = stay.outcome != StayTable::runsOut;
            length = stay.length;
            drawn = stay.outcome;
        } else {
            const std::int64_t gap =
                state.anything ? gapOf(state.gap, draws.nextOpenUnit()) : never;
            happens = gap < toEnd;
            length = happens ? gap + 1 : toEnd;
        }
        std::int64_t stayTicks = 0;
        const bool endless = length >= endlessSpins ||
                             __builtin_mul_overflow(length, state.ticksPerSpin, &stayTicks);
        const bool wasInPlay = inPlay;
        std::int64_t fits = length; // spins of the stay within the play
        if (inPlay && (endless || stayTicks > ticksLeft || endsAtLoss))
            fits = spinsThatFit(state, length, endless, ticksLeft, yen);
        // The events that keep to the stay come on the spins before its last, or on all of
        // them when it runs out; those of a stay the play ends in are drawn apart on each side.
        double selfBalls = 0;
        double playedSelfBalls = 0;
        if constexpr (withExtras) {
            if (state.selfCount >= 0 && !endless) {
                const BinomialCount& count = selfCounts_[static_cast<std::size_t>(state.selfCount)];
                const std::int64_t misses = happens ? length - 1 : length;
                const std::int64_t within = std::min(fits, misses);
                playedSelfBalls = selfBallsOf(state, count.draw(within, draws), draws);
                selfBalls = playedSelfBalls;
                if (within < misses)
                    selfBalls += selfBallsOf(state, count.draw(misses - within, draws), draws);
            }
        }
        if (wasInPlay) {
            if (fits < length) {
                played = counted;
                played.spinsByMode[mode] += fits;
                played.ticks += fits * state.ticksPerSpin;
                played.balls =
                    playedBalls - state.ballsPerSpin * static_cast<double>(fits) + playedSelfBalls;
                inPlay = false;
            } else {
                ticksLeft -= stayTicks;
                playedBalls += selfBalls - state.ballsPerSpin * static_cast<double>(length);
                if (endsAtLoss)
                    yen += state.yenPerSpin * static_cast<double>(length);
            }
        }
        if (endless)
            break;
        if (!inPlay) {
            overrunLeft -= length;
            if (overrunLeft < 0) {
                if (inChain && chainCounted)
                    events.chains.recordUnending();
                // The cycle under way has no end, and those before it are left out with it.
                cycles = 0;
                break;
            }
        }
        const double stayBalls = state.ballsPerSpin * static_cast<double>(length) - selfBalls;
        counted.spinsByMode[mode] += length;
        counted.ticks += stayTicks;
        if (inCycles)
            cycledBalls -= stayBalls;
        if (inChain)
            chainBalls -= stayBalls;
        // Neither count is passed by the stay, and one that never runs out stays out of reach.
        spinsLeft -= length;
        if constexpr (withYuTime)
            toYuTime -= length & state.countedSpins;

        int next = state.endsIn;
        bool nextSupport = state.endsInSupport;
        bool fresh = true;
        if (happens) {
            const Outcome& outcome =
                drawn != StayTable::runsOut
                    ? outcomes[state.firstOutcome + static_cast<std::size_t>(drawn)]
                    : drawOutcome(outcomes + state.firstOutcome, state.outcomeBounds, draws);
            if (!withExtras || outcome.hit) {
                if (at == normalPlay) {
                    cycles += inCycles ? 1 : 0;
                    if (!inPlay)
                        break;
                    if (!inCycles)
                        cyclesStart = counted;
                    inCycles = true;
                }
                ++hits[at];
                ++counted.hitsByMode[mode];
                const bool first = !inChain;
                chainCounted = first ? inCycles : chainCounted;
                counted.firstHits += first ? 1 : 0;
                inChain = true;
                ++chainLength;
                if constexpr (withExtras) {
                    counted.ticks += outcome.ticks;
                    if (inPlay)
                        ticksLeft -= outcome.ticks;
                }
                if constexpr (withYuTime)
                    toYuTime = yuTimeAfter_;
                if (!withExtras || !outcome.goesOn) {
                    next = outcome.next;
                    nextSupport = outcome.nextSupport;
                } else if (--hitsLeft > 0) {
                    next = at;
                    nextSupport = outcome.nextSupport;
                    fresh = false;
                }
            } else {
                next = outcome.next;
                nextSupport = outcome.nextSupport;
                fresh = !outcome.goesOn;
            }
            if (inPlay) {
                playedBalls += outcome.balls;
                if (endsAtLoss)
                    yen += sellPrice_ * outcome.balls;
            }
            if (inCycles)
                cycledBalls += outcome.balls;
            if (inChain)
                chainBalls += outcome.balls;
        } else if (withYuTime && (toYuTime | state.uncountedSpins) == 0) {
            next = yuTimeState_;
            nextSupport = yuTimeSupport_;
            toYuTime = never;
            ++counted.yuTimeStays;
        }
        if (inChain && !nextSupport) {
            if (chainCounted) {
                events.chains.recordClosed(chainLength);
                chainBallSum += chainBalls;
                chainBallSquares += chainBalls * chainBalls;
            }
            inChain = false;
            chainLength = 0;
            chainBalls = 0;
            if (inPlay && endsAtChain)
                endPlayHere();
        }
        if (fresh) {
            at = next;
            spinsLeft = states[at].spinsAtMost;
            hitsLeft = states[at].hitsAtMost;
            ++entries[at];
        }
    }
    if (inPlay)
        endPlayHere();
    random = draws;
    events.chainBalls += chainBallSum;
    events.chainBallSquares += chainBallSquares;
    PlayTotals cycled;
    if (cycles > 0) {
        cycled = countsSince(cyclesStart, counted);
        cycled.balls = cycledBalls;
    }
    return {played, cycled, cycles};
}

} // namespace quilbo
