#include "analysis/simulate/statekernel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "analysis/model/playclock.h"
#include "analysis/model/portablemath.h"

namespace quilbo {

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
// A stay this long is one of a state that nothing can end: no play reaches half of `never`.
constexpr std::int64_t endlessSpins = never / 2;
constexpr int normalPlay = 0;
constexpr double leastChance = 0x1.0p-56;
// A state's stays drawn in parts this many times its mean gap: e^-4 of them outlast a part.
constexpr double partSpinsTimesChance = 4;
// The most cells of a state's table: more would crowd the fastest cache.
constexpr std::int64_t mostTableCells = 1 << 11;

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

// The counts and balls of `to` beyond those of `from`.
PlayTotals countsSince(const PlayTotals& from, const PlayTotals& to) {
    PlayTotals since;
    for (std::size_t mode = 0; mode < since.spinsByMode.size(); ++mode) {
        since.spinsByMode[mode] = to.spinsByMode[mode] - from.spinsByMode[mode];
        since.hitsByMode[mode] = to.hitsByMode[mode] - from.hitsByMode[mode];
    }
    since.firstHits = to.firstHits - from.firstHits;
    since.yuTimeStays = to.yuTimeStays - from.yuTimeStays;
    since.ticks = to.ticks - from.ticks;
    since.balls = to.balls - from.balls;
    return since;
}

// Events that keep to the stay are counted a stay at a time, unless the loss limit needs the
// balls spin by spin.
bool keepsToStay(const SpinEvent& event, int state, PlayEnd playEnd) {
    return event.next == state && playEnd != PlayEnd::atLossLimit;
}

// How a state's stays are drawn: the chance a spin brings a hit or an event that ends the
// stay, their shares (hits first), the chance of one that keeps to it, and the spins of its
// table (0 without one). The 遊タイム is no cut in its own state: a stay there starts with the
// count ended. A table holds the stays up to the usual cut, or where that is far, long enough
// that few outlast it.
struct StayDraws {
    double chance = 0;
    std::vector<double> shares;
    double selfChance = 0;
    std::int64_t tableSpins = 0;
};

StayDraws stayDrawsOf(const StateMachine& machine, int self, PlayEnd playEnd) {
    const MachineState& from = machine.states[static_cast<std::size_t>(self)];
    StayDraws draws;
    const double hitChance = from.hits.empty() ? 0.0 : 1.0 / from.odds;
    draws.chance = hitChance;
    for (const SpinEvent& event : from.events)
        (keepsToStay(event, self, playEnd) ? draws.selfChance : draws.chance) += event.chance;
    draws.chance = std::min(draws.chance, 1.0);
    for (const StateHit& hit : from.hits)
        draws.shares.push_back(hitChance * hit.share / draws.chance);
    for (const SpinEvent& event : from.events)
        if (!keepsToStay(event, self, playEnd))
            draws.shares.push_back(event.chance / draws.chance);
    if (draws.chance < leastChance)
        return draws;
    const std::int64_t spinsAtMost = from.end == StateEnd::afterSpins ? from.endsAfter : never;
    const std::int64_t usualCut = machine.countsTowardsYuTime(from) && self != machine.yuTime->state
                                      ? std::min(spinsAtMost, machine.yuTime->after)
                                      : spinsAtMost;
    const double partSpins = std::ceil(partSpinsTimesChance / draws.chance);
    const std::int64_t spins =
        partSpins < static_cast<double>(usualCut) ? static_cast<std::int64_t>(partSpins) : usualCut;
    if (spins * static_cast<std::int64_t>(draws.shares.size()) < mostTableCells)
        draws.tableSpins = spins;
    return draws;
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
    , playEnd_(shop.playEnd)
    , lossLimitYen_(shop.lossLimitYen)
    , sellPrice_(shop.sellPrice)
    , ballsPerNormalSpin_(shop.ballsPerNormalSpin())
    , yenPerNormalBall_((1.0 - shop.ownBallShare) * 1000.0 / shop.ballsPer1000Yen() +
                        shop.ownBallShare * shop.sellPrice) {
    static_assert(machineLimits::states - 1 <= nextMask &&
                  machineLimits::hitsPerState + machineLimits::eventsPerState + 2 <= endingMask &&
                  (nextMask << nextShift) < renewsBit && renewsBit <= StayTable::mostTag);
    assert(!machine.states.empty());
    assert(yuTimeAfter_ > 0);
    const int yuTimeState = machine.yuTime ? machine.yuTime->state : normalPlay;
    const auto supportOf = [&machine](int state) {
        return machine.states.at(static_cast<std::size_t>(state)).support;
    };
    // A tag leading to `state`.
    const auto towards = [](int state) { return static_cast<std::uint32_t>(state) << nextShift; };
    extras_ = shop.playEnd != PlayEnd::afterHours ||
              std::ranges::any_of(machine.states, [](const MachineState& state) {
                  return !state.events.empty() || state.end == StateEnd::afterHits;
              });
    const PlayClock clock{ticksPerHour_};
    for (std::size_t index = 0; index < machine.states.size(); ++index) {
        const MachineState& from = machine.states[index];
        const int self = static_cast<int>(index);
        const StayDraws draws = stayDrawsOf(machine, self, shop.playEnd);
        State state;
        StateRest rest;
        state.mode = static_cast<std::uint32_t>(modeOf(machine, self));
        const bool counts = machine.countsTowardsYuTime(from);
        state.countedSpins = counts ? -1 : 0;
        state.uncountedSpins = counts ? 0 : never;
        const bool endsAfterHits = from.end == StateEnd::afterHits;
        state.spinsAtMost = from.end == StateEnd::afterSpins ? from.endsAfter : never;
        // A stay after a hit that renews a state with the support is cut where its table ends
        // or later; such stays follow one another in a loop of their own.
        const bool renews = from.support && self != normalPlay && draws.tableSpins > 0 &&
                            draws.tableSpins <= (counts ? std::min(state.spinsAtMost, yuTimeAfter_)
                                                        : state.spinsAtMost);
        rest.hitsAtMost = endsAfterHits ? from.endsAfter : never;
        // Below this no play, however long, could see it happen; the gaps it would draw
        // would not fit a count of spins.
        rest.anything = draws.chance >= leastChance;
        rest.gap = GeometricGap(draws.chance);

        state.firstEnding = static_cast<std::uint32_t>(endings_.size());
        const auto place = [&] {
            return static_cast<std::uint32_t>(endings_.size() - state.firstEnding);
        };
        state.endTag = towards(from.endsIn);
        endings_.push_back({.tag = state.endTag, .nextSupport = supportOf(from.endsIn)});
        std::vector<std::uint32_t> tags;
        double upTo = 0;
        for (const StateHit& hit : from.hits) {
            upTo += draws.shares[tags.size()];
            const bool goesOn = endsAfterHits && hit.next == self;
            tags.push_back(place() | towards(hit.next) |
                           (renews && hit.next == self && !goesOn ? renewsBit : 0));
            endings_.push_back({.balls = hit.balls,
                                .ticks = clock.ticksOfSeconds(hit.seconds),
                                .hit = 1,
                                .countKept = 0,
                                .countSet = yuTimeAfter_,
                                .below = boundOf(upTo),
                                .tag = tags.back(),
                                .comes = true,
                                .goesOn = goesOn,
                                .nextSupport = supportOf(hit.next),
                                .endsCycle = self == normalPlay});
        }
        for (const SpinEvent& event : from.events) {
            if (keepsToStay(event, self, shop.playEnd))
                continue;
            upTo += draws.shares[tags.size()];
            tags.push_back(place() | towards(event.next));
            endings_.push_back({.balls = event.balls,
                                .below = boundOf(upTo),
                                .tag = tags.back(),
                                .comes = true,
                                .goesOn = event.next == self,
                                .nextSupport = supportOf(event.next)});
        }
        if (!tags.empty()) {
            endings_.back().below = std::numeric_limits<std::uint64_t>::max();
            rest.outcomeBounds = tags.size() - 1;
        }
        const std::uint32_t runOutTag = place() | runOutBit | towards(self);
        endings_.push_back({.tag = runOutTag, .goesOn = true, .nextSupport = from.support});
        state.yuTimeTag = place() | towards(yuTimeState);
        endings_.push_back({.yuTime = 1,
                            .countKept = 0,
                            .countSet = never,
                            .tag = state.yuTimeTag,
                            .nextSupport = supportOf(yuTimeState)});

        if (draws.tableSpins > 0) {
            const StayTable table(draws.chance, draws.shares, tags, runOutTag, draws.tableSpins);
            state.firstCell = static_cast<std::uint32_t>(cells_.size());
            state.cellBits = table.cellBits();
            cells_.insert(cells_.end(), table.cells().begin(), table.cells().end());
        }
        if (draws.selfChance > 0) {
            rest.selfCount = static_cast<int>(selfCounts_.size());
            selfCounts_.emplace_back(
                draws.chance < 1 ? std::min(draws.selfChance / (1 - draws.chance), 1.0) : 0.0);
            rest.firstSelf = selfEvents_.size();
            double share = 0;
            for (const SpinEvent& event : from.events)
                if (keepsToStay(event, self, shop.playEnd)) {
                    share += event.chance / draws.selfChance;
                    selfEvents_.push_back({boundOf(share), event.balls});
                }
            selfEvents_.back().below = std::numeric_limits<std::uint64_t>::max();
            rest.selfBounds = selfEvents_.size() - rest.firstSelf - 1;
        }
        state.ballsPerSpin = from.support ? from.ballsPerSpin : ballsPerNormalSpin_;
        rest.yenPerSpin = from.support ? -sellPrice_ * from.ballsPerSpin
                                       : -ballsPerNormalSpin_ * yenPerNormalBall_;
        state.ticksPerSpin = clock.ticksPerSpin(machine, from);
        rest.spinsIn = FloorDivisor(state.ticksPerSpin);
        const std::int64_t overrunTicks = overrunSpins * state.ticksPerSpin;
        overrunTicks_ = index == 0 ? overrunTicks : std::min(overrunTicks_, overrunTicks);
        states_.push_back(state);
        rests_.push_back(rest);
    }
}

double StateKernel::yenOf(const PlayTotals& totals) const {
    const auto normalSpins = static_cast<double>(totals.normalSpins());
    const double gain = totals.balls + ballsPerNormalSpin_ * normalSpins;
    return sellPrice_ * gain - normalSpins * ballsPerNormalSpin_ * yenPerNormalBall_;
}

// The outcomes' bounds rise, the last's above every draw: the outcome is the number of bounds
// at or below the draw, counted without a branch.
[[gnu::always_inline]] inline std::size_t
StateKernel::outcomeOf(const Ending* outcomes, std::size_t bounds, PlayRandom& random) {
    if (bounds == 0)
        return 0;
    const std::uint64_t bits = random.nextBits();
    std::size_t outcome = 0;
    for (std::size_t below = 0; below < bounds; ++below)
        outcome += bits >= outcomes[below].below ? 1 : 0;
    return outcome;
}

// The balls of `count` events that keep to a stay, each of its kind by one draw where there
// are several kinds.
double StateKernel::selfBallsOf(const StateRest& state, std::int64_t count,
                                PlayRandom& random) const {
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
std::int64_t StateKernel::spinsThatFit(const State& state, const StateRest& rest,
                                       std::int64_t length, bool endless, std::int64_t ticksLeft,
                                       double yen) const {
    std::int64_t fits = length;
    if (endless || length * state.ticksPerSpin > ticksLeft)
        fits = std::max<std::int64_t>(0, rest.spinsIn.floorOf(ticksLeft));
    if (playEnd_ == PlayEnd::atLossLimit && rest.yenPerSpin < 0) {
        const double toLimit = std::ceil((yen + lossLimitYen_) / -rest.yenPerSpin);
        if (toLimit < static_cast<double>(fits))
            fits = std::max<std::int64_t>(0, static_cast<std::int64_t>(toLimit));
    }
    return fits;
}

// The counts and balls of every stay are kept once, and those of the play, of its whole cycles
// and of each chain taken from them where they start and end. The state next comes from the
// stay's tag, all the next stay's draw waits on; the stays of a state its own hits renew are
// tallied in a short loop of their own. What a machine lacks, its 遊タイム or the rest of
// `extras_`, is left out of the loop when it is compiled.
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
    const Ending* const endings = endings_.data();
    const StayTable::Cell* const cells = cells_.data();
    std::int64_t* const entries = events.entries.data();
    std::int64_t* const hits = events.hits.data();
    PlayRandom draws = random;
    const bool endsAtChain = withExtras && playEnd_ == PlayEnd::afterFirstChain;
    const bool endsAtLoss = withExtras && playEnd_ == PlayEnd::atLossLimit;
    // The counts of every stay, and apart, to be kept in registers, their balls and ticks.
    PlayTotals counted;
    double balls = 0;
    std::int64_t clock = 0;
    const auto countedNow = [&] {
        PlayTotals now = counted;
        now.balls = balls;
        now.ticks = clock;
        return now;
    };
    PlayTotals played;
    bool inPlay = true;
    std::int64_t playTicks = ticks; // then the end of the time it may play on
    PlayTotals cyclesStart;
    double yen = 0; // of the play, for its loss limit
    std::int64_t cycles = 0;
    bool inCycles = false;
    bool inChain = false;
    bool chainCounted = false;
    std::int64_t chainLength = 0;
    double chainStart = 0; // the balls before the chain's first payout
    // The chains closed, by length; a stay that closes none adds to the first entry.
    std::array<std::int64_t, longestListedChain + 1> closedChains{};
    std::int64_t closedLengths = 0;
    std::int64_t closedSquares = 0;
    double chainBallSum = 0;
    double chainBallSquares = 0;
    // The play ends after `spins` more of the state's, with the events of them that keep to it.
    const auto endPlayAfter = [&](const State& state, std::int64_t spins, double selfBalls) {
        played = countedNow();
        played.spinsByMode[state.mode] += spins;
        played.ticks += spins * state.ticksPerSpin;
        played.balls += selfBalls - state.ballsPerSpin * static_cast<double>(spins);
        inPlay = false;
        playTicks = played.ticks + overrunTicks_;
    };

    int at = normalPlay;
    std::int64_t spinsLeft = states[at].spinsAtMost;
    std::int64_t hitsLeft = rests_[normalPlay].hitsAtMost;
    std::int64_t toYuTime =
        yuTimeAfter_ == never ? never : std::max<std::int64_t>(0, yuTimeAfter_ - startCounter);
    // The spins to the stay's cut and the tag of a stay cut there. Where the 遊タイム and the
    // state's end fall on one spin, the 遊タイム comes first.
    const auto cutOf = [&](const State& state) {
        const std::int64_t toYuTimeHere = toYuTime | state.uncountedSpins;
        const bool yuTimeFirst = withYuTime && toYuTimeHere <= spinsLeft;
        return std::pair{yuTimeFirst ? toYuTimeHere : spinsLeft,
                         yuTimeFirst ? state.yuTimeTag : state.endTag};
    };
    const auto stayIn = [&] {
        const State& state = states[at];
        return StayTable::draw(cells + state.firstCell, state.cellBits, draws.nextBits());
    };
    ++entries[at];
    while (true) {
        const State& state = states[at];
        auto [toEnd, cutTag] = cutOf(state);
        std::int64_t length = 0;
        std::uint32_t tag = 0;
        std::int64_t stayTicks = 0;
        if (state.cellBits > 0) [[likely]] {
            StayTable::Stay stay = stayIn();
            // The stays of a chain in a state its own hits renew follow one another here with
            // only what they change, while they fit the play's ticks; the first that ends
            // otherwise goes on through the rest of the loop.
            if (!endsAtLoss && (stay.tag & renewsBit) != 0 && inChain && stay.length <= toEnd) {
                std::int64_t renewals = 0;
                std::int64_t spins = 0;
                do {
                    const Ending& end = endings[state.firstEnding + (stay.tag & endingMask)];
                    const std::int64_t ticksOfStay = stay.length * state.ticksPerSpin;
                    if (ticksOfStay > playTicks - clock)
                        break;
                    double selfBalls = 0;
                    if constexpr (withExtras) {
                        const StateRest& rest = rests_[static_cast<std::size_t>(at)];
                        if (rest.selfCount >= 0)
                            selfBalls = selfBallsOf(
                                rest,
                                selfCounts_[static_cast<std::size_t>(rest.selfCount)].draw(
                                    stay.length - 1, draws),
                                draws);
                    }
                    spins += stay.length;
                    clock += ticksOfStay + end.ticks;
                    balls += selfBalls + end.balls -
                             state.ballsPerSpin * static_cast<double>(stay.length);
                    ++renewals;
                    stay = stayIn();
                } while ((stay.tag & renewsBit) != 0);
                if (renewals > 0) {
                    counted.spinsByMode[state.mode] += spins;
                    hits[at] += renewals;
                    counted.hitsByMode[state.mode] += renewals;
                    chainLength += renewals;
                    entries[at] += renewals;
                    spinsLeft = state.spinsAtMost;
                    if constexpr (withExtras)
                        hitsLeft = rests_[static_cast<std::size_t>(at)].hitsAtMost;
                    toYuTime = withYuTime ? yuTimeAfter_ : toYuTime;
                    std::tie(toEnd, cutTag) = cutOf(state);
                }
            }
            // A stay cut short keeps the law of its first spins; one run out before its cut goes
            // on. Few stays are cut: a branch, which the empty asm keeps from becoming a select,
            // lets the next stay's draw start before the cut is known.
            length = stay.length;
            tag = stay.tag;
            if (stay.length + ((stay.tag & runOutBit) != 0 ? 1 : 0) > toEnd) [[unlikely]] {
                length = toEnd;
                tag = cutTag;
                asm volatile("");
            }
            stayTicks = length * state.ticksPerSpin;
        } else {
            const StateRest& rest = rests_[static_cast<std::size_t>(at)];
            const Ending* const outcomes = endings + state.firstEnding + 1;
            const std::int64_t gap = rest.anything ? gapOf(rest.gap, draws.nextOpenUnit()) : never;
            length = toEnd;
            tag = cutTag;
            if (gap < toEnd) [[likely]] {
                length = gap + 1;
                tag = outcomes[outcomeOf(outcomes, rest.outcomeBounds, draws)].tag;
            }
            if (length >= endlessSpins ||
                __builtin_mul_overflow(length, state.ticksPerSpin, &stayTicks)) [[unlikely]] {
                if (inPlay)
                    endPlayAfter(state, spinsThatFit(state, rest, length, true, ticks - clock, yen),
                                 0);
                break;
            }
        }
        const Ending& end = endings[state.firstEnding + (tag & endingMask)];
        std::int64_t fits = length; // spins of the stay within the play
        if (stayTicks > playTicks - clock || (endsAtLoss && inPlay)) [[unlikely]] {
            if (!inPlay) {
                if (inChain && chainCounted)
                    events.chains.recordUnending();
                // The cycle under way has no end, and those before it are left out with it.
                cycles = 0;
                break;
            }
            fits = spinsThatFit(state, rests_[static_cast<std::size_t>(at)], length, false,
                                ticks - clock, yen);
        }
        // The events that keep to the stay come on the spins before its last, or on all of
        // them when it runs out; those of a stay the play ends in are drawn apart on each side.
        double selfBalls = 0;
        double playedSelfBalls = 0;
        if constexpr (withExtras) {
            const StateRest& rest = rests_[static_cast<std::size_t>(at)];
            if (rest.selfCount >= 0) {
                const BinomialCount& count = selfCounts_[static_cast<std::size_t>(rest.selfCount)];
                const std::int64_t misses = length - (end.comes ? 1 : 0);
                const std::int64_t within = std::min(fits, misses);
                playedSelfBalls = selfBallsOf(rest, count.draw(within, draws), draws);
                selfBalls = playedSelfBalls;
                if (within < misses)
                    selfBalls += selfBallsOf(rest, count.draw(misses - within, draws), draws);
            }
        }
        if (fits < length) [[unlikely]]
            endPlayAfter(state, fits, playedSelfBalls);
        else if (endsAtLoss && inPlay)
            yen += rests_[static_cast<std::size_t>(at)].yenPerSpin * static_cast<double>(length);
        counted.spinsByMode[state.mode] += length;
        clock += stayTicks;
        balls += selfBalls - state.ballsPerSpin * static_cast<double>(length);

        // A hit in normal play ends the cycle under way and starts the next.
        if (end.endsCycle) {
            cycles += inCycles ? 1 : 0;
            if (!inPlay)
                break;
            if (!inCycles)
                cyclesStart = countedNow();
            inCycles = true;
        }
        hits[at] += end.hit;
        counted.hitsByMode[state.mode] += end.hit;
        clock += end.ticks;
        // A hit made outside a chain starts one.
        if (end.hit > static_cast<std::int64_t>(inChain)) {
            ++counted.firstHits;
            chainCounted = inCycles;
            chainStart = balls;
            inChain = true;
        }
        chainLength += end.hit;
        balls += end.balls;
        if (endsAtLoss && inPlay)
            yen += sellPrice_ * end.balls;
        // Neither count is passed by the stay, and one that never runs out stays out of reach.
        spinsLeft -= length;
        if constexpr (withYuTime) {
            toYuTime = ((toYuTime - (length & state.countedSpins)) & end.countKept) | end.countSet;
            counted.yuTimeStays += end.yuTime;
        }

        bool nextSupport = end.nextSupport;
        bool fresh = !end.goesOn;
        if constexpr (withExtras) {
            hitsLeft -= end.hit;
            if (!fresh && hitsLeft == 0) {
                tag = state.endTag;
                nextSupport = endings[state.firstEnding].nextSupport;
                fresh = true;
            }
        }
        if (inChain && !nextSupport) {
            if (chainCounted) {
                const double chainBalls = balls - chainStart;
                ++closedChains[static_cast<std::size_t>(
                    std::min<std::int64_t>(chainLength, longestListedChain))];
                closedLengths += chainLength;
                closedSquares += chainLength * chainLength;
                chainBallSum += chainBalls;
                chainBallSquares += chainBalls * chainBalls;
            }
            inChain = false;
            chainLength = 0;
            if (endsAtChain && inPlay)
                endPlayAfter(state, 0, 0);
        }
        at = static_cast<int>(tag >> nextShift & nextMask);
        if (fresh) {
            spinsLeft = states[at].spinsAtMost;
            if constexpr (withExtras)
                hitsLeft = rests_[static_cast<std::size_t>(at)].hitsAtMost;
            ++entries[at];
        }
    }
    if (inPlay)
        played = countedNow();
    random = draws;
    ChainTally& chains = events.chains;
    for (std::size_t length = 1; length <= longestListedChain; ++length) {
        chains.byLength[length] += closedChains[length];
        chains.closed += closedChains[length];
    }
    chains.lengthSum += closedLengths;
    chains.lengthSquares += closedSquares;
    events.chainBalls += chainBallSum;
    events.chainBallSquares += chainBallSquares;
    PlayTotals cycled;
    if (cycles > 0)
        cycled = countsSince(cyclesStart, countedNow());
    return {played, cycled, cycles};
}

} // namespace quilbo
