#include "analysis/simulate/liveplay.h"

#include <algorithm>
#include <cassert>

namespace quilbo {

LivePlay::LivePlay(const StateMachine& machine, const ShopTerms& shop, std::int64_t startCounter)
    : machine_(machine)
    , ballsPerNormalSpin_(shop.ballsPerNormalSpin()) {
    assert(!machine_.states.empty());
    if (machine_.yuTime)
        toYuTime_ = std::max<std::int64_t>(0, machine_.yuTime->after - startCounter);
    LiveSpin start;
    enter(0, start);
    settle(start);
}

std::optional<std::int64_t> LivePlay::spinsLeft() const {
    if (machine_.states[static_cast<std::size_t>(at_)].end != StateEnd::afterSpins)
        return std::nullopt;
    return spinsLeft_;
}

std::optional<std::int64_t> LivePlay::hitsLeft() const {
    if (machine_.states[static_cast<std::size_t>(at_)].end != StateEnd::afterHits)
        return std::nullopt;
    return hitsLeft_;
}

std::optional<std::int64_t> LivePlay::spinsToYuTime() const {
    return toYuTime_;
}

bool LivePlay::countsTowardsYuTime(int state) const {
    const MachineState& of = machine_.states[static_cast<std::size_t>(state)];
    return machine_.yuTime && of.odds == machine_.states.front().odds &&
           (!of.support || machine_.yuTime->countsSupportSpins);
}

void LivePlay::enter(int state, LiveSpin& spin) {
    at_ = state;
    const MachineState& of = machine_.states[static_cast<std::size_t>(state)];
    spinsLeft_ = of.endsAfter;
    hitsLeft_ = of.endsAfter;
    spin.entered = true;
}

// A stay whose spins or 遊タイム count are used up gives way at once, as one just entered
// with none may.
void LivePlay::settle(LiveSpin& spin) {
    while (true) {
        if (toYuTime_ && *toYuTime_ == 0 && countsTowardsYuTime(at_)) {
            toYuTime_.reset();
            spin.yuTime = true;
            enter(machine_.yuTime->state, spin);
        } else if (machine_.states[static_cast<std::size_t>(at_)].end == StateEnd::afterSpins &&
                   spinsLeft_ == 0) {
            enter(machine_.states[static_cast<std::size_t>(at_)].endsIn, spin);
        } else {
            return;
        }
    }
}

LiveSpin LivePlay::spin(RandomSource& random) {
    const MachineState& state = machine_.states[static_cast<std::size_t>(at_)];
    LiveSpin result;
    result.from = at_;
    result.balls = -(state.support ? state.ballsPerSpin : ballsPerNormalSpin_);
    ++spins_;
    if (state.end == StateEnd::afterSpins)
        --spinsLeft_;
    if (toYuTime_ && countsTowardsYuTime(at_))
        --*toYuTime_;

    random.reseedFromClock();
    const double draw = random.nextUniform();
    const double hitChance = state.hits.empty() ? 0.0 : 1.0 / state.odds;
    // Where the stay goes on: a miss, or an event or hit that keeps to the stay under way.
    bool goesOn = true;
    int next = at_;
    if (draw < hitChance) {
        result.kind = LiveSpin::Kind::hit;
        // A second draw only where there is a kind to choose.
        const double share = state.hits.size() > 1 ? random.nextUniform() : 0.0;
        double upTo = 0;
        result.row = static_cast<int>(state.hits.size()) - 1;
        for (std::size_t row = 0; row + 1 < state.hits.size(); ++row) {
            upTo += state.hits[row].share;
            if (share < upTo) {
                result.row = static_cast<int>(row);
                break;
            }
        }
        const StateHit& hit = state.hits[static_cast<std::size_t>(result.row)];
        result.payout = hit.balls;
        result.seconds = hit.seconds;
        ++hits_;
        ++chainLength_;
        if (machine_.yuTime)
            toYuTime_ = machine_.yuTime->after;
        next = hit.next;
        goesOn = state.end == StateEnd::afterHits && hit.next == at_ && --hitsLeft_ > 0;
        if (state.end == StateEnd::afterHits && hit.next == at_ && !goesOn)
            next = state.endsIn;
    } else {
        double upTo = hitChance;
        for (std::size_t event = 0; event < state.events.size(); ++event) {
            upTo += state.events[event].chance;
            if (draw < upTo) {
                result.kind = LiveSpin::Kind::event;
                result.row = static_cast<int>(event);
                result.payout = state.events[event].balls;
                next = state.events[event].next;
                goesOn = next == at_;
                break;
            }
        }
    }
    result.balls += result.payout;
    balls_ += result.balls;
    if (!goesOn)
        enter(next, result);
    settle(result);
    if (chainLength_ > 0 && !machine_.states[static_cast<std::size_t>(at_)].support) {
        result.chainEnded = chainLength_;
        chainLength_ = 0;
    }
    result.to = at_;
    return result;
}

} // namespace quilbo
