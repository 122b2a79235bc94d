#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/exact/segments.h"

namespace quilbo {
namespace {

// Play spin by spin from normal play to its first hit, over every state, spin of its stay and
// count towards the 遊タイム, solved by sweeping until nothing changes: the figures the
// segments work out in closed forms and by the count, by the plain chain instead.
class SpinBySpin {
public:
    explicit SpinBySpin(const StateMachine& machine)
        : machine_(machine)
        , after_(machine.yuTime->after) {
        longest_ = 1;
        for (const MachineState& state : machine.states)
            longest_ = std::max(longest_, state.endsAfter + 1);
        const std::size_t places = machine.states.size() * static_cast<std::size_t>(longest_) *
                                   static_cast<std::size_t>(after_ + 2);
        values_.assign(places * width(), 0.0);
        // Once the 遊タイム is given the play can go round; before, each count leads only to
        // itself and higher ones, so that a few sweeps down from the 遊タイム's settle them.
        while (sweep(given(), given()) > 1e-15) {
        }
        while (sweep(after_, 0) > 1e-15) {
        }
    }

    // From entering normal play with `counter` spins counted.
    std::vector<double> fromNormalPlay(std::int64_t counter) const {
        return valueOf(0, 0, counter);
    }

private:
    std::size_t width() const { return 4 * machine_.states.size() + 1; }
    std::int64_t given() const { return after_ + 1; }
    std::size_t place(int state, std::int64_t spins, std::int64_t counter) const {
        return ((static_cast<std::size_t>(state) * static_cast<std::size_t>(longest_) +
                 static_cast<std::size_t>(spins)) *
                    static_cast<std::size_t>(after_ + 2) +
                static_cast<std::size_t>(counter)) *
               width();
    }
    const double* at(int state, std::int64_t spins, std::int64_t counter) const {
        return values_.data() + place(state, spins, counter);
    }
    // The spins a stay in the state can have played before a spin: a stay of a state that ends
    // after spins goes on only as far as its end.
    std::int64_t stayLength(int state) const {
        const MachineState& played = machine_.states[static_cast<std::size_t>(state)];
        return played.end == StateEnd::afterSpins ? played.endsAfter : 1;
    }
    bool counts(int state) const {
        return machine_.countsTowardsYuTime(machine_.states[static_cast<std::size_t>(state)]);
    }

    // The value on entering or going on in a state, with the 遊タイム first where it is due.
    std::vector<double> valueOf(int state, std::int64_t spins, std::int64_t counter) const {
        std::vector<double> value(width(), 0.0);
        if (counter == after_ && counts(state)) {
            const double* yuTime = at(machine_.yuTime->state, 0, given());
            std::copy(yuTime, yuTime + width(), value.begin());
            value[width() - 1] += 1;
            return value;
        }
        const double* stored = at(state, spins, counter);
        std::copy(stored, stored + width(), value.begin());
        return value;
    }

    double sweep(std::int64_t highest, std::int64_t lowest) {
        double change = 0;
        for (std::int64_t counter = highest; counter >= lowest; --counter)
            for (std::int64_t spins = longest_ - 1; spins >= 0; --spins)
                for (int s = 0; s < static_cast<int>(machine_.states.size()); ++s) {
                    if (spins >= stayLength(s))
                        continue;
                    std::vector<double> value = spin(s, spins, counter);
                    double* stored = values_.data() + place(s, spins, counter);
                    for (std::size_t k = 0; k < width(); ++k) {
                        change = std::max(change, std::abs(value[k] - stored[k]));
                        stored[k] = value[k];
                    }
                }
        return change;
    }

    std::vector<double> spin(int s, std::int64_t spins, std::int64_t counter) const {
        const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
        std::vector<double> value(width(), 0.0);
        const std::size_t states = machine_.states.size();
        value[2 * static_cast<std::size_t>(s)] = 1;
        const double hit = 1 / state.odds;
        value[2 * (states + static_cast<std::size_t>(s))] = hit;
        const std::int64_t next =
            counter != given() && counts(s) ? std::min(counter + 1, after_) : counter;
        const auto add = [&](const std::vector<double>& from, double chance) {
            for (std::size_t k = 0; k < width(); ++k)
                value[k] += chance * from[k];
        };
        double nothing = 1 - hit;
        for (const SpinEvent& event : state.events)
            if (event.next != s) {
                add(valueOf(event.next, 0, next), event.chance);
                nothing -= event.chance;
            }
        const bool due = next == after_ && counter != after_ && counts(s);
        if (due)
            add(valueOf(s, 0, next), nothing);
        else if (state.end == StateEnd::afterSpins && spins + 1 == state.endsAfter)
            add(valueOf(state.endsIn, 0, next), nothing);
        else
            add(valueOf(s, state.end == StateEnd::afterSpins ? spins + 1 : 0, next), nothing);
        return value;
    }

    const StateMachine& machine_;
    std::int64_t after_;
    std::int64_t longest_;
    std::vector<double> values_;
};

MachineState stateOf(double odds, bool support, StateEnd end, std::int64_t endsAfter,
                     std::vector<SpinEvent> events) {
    MachineState state;
    state.odds = odds;
    state.support = support;
    state.end = end;
    state.endsAfter = endsAfter;
    state.hits = {{1.0, 300, 0}};
    state.events = std::move(events);
    return state;
}

// Normal play with a c時短 and a 遊タイム after 30 spins; the c時短's 時短 counts towards it
// and is cut short by a pull-back event; an ST the play never comes to before its first hit.
struct SegmentCase {
    const char* name;
    double cJitan;
    double pullBack;
    bool countsSupportSpins;
};

TEST(Segments, FromNormalPlayAsThePlainChainSays) {
    const std::vector<SegmentCase> cases{{"plain", 0, 0, true},
                                         {"c時短", 1.0 / 80, 0, true},
                                         {"c時短 pulled back", 1.0 / 80, 1.0 / 20, true},
                                         {"only without support", 1.0 / 80, 1.0 / 20, false}};
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        StateMachine machine;
        machine.normalSpinsPerHour = 230;
        machine.supportSpinsPerHour = 600;
        std::vector<SpinEvent> normalEvents;
        if (c.cJitan > 0)
            normalEvents.push_back({c.cJitan, 0, 1});
        std::vector<SpinEvent> jitanEvents;
        if (c.pullBack > 0)
            jitanEvents.push_back({c.pullBack, 5, 0});
        machine.states = {stateOf(49.9, false, StateEnd::never, 0, normalEvents),
                          stateOf(49.9, true, StateEnd::afterSpins, 8, jitanEvents),
                          stateOf(49.9, true, StateEnd::afterSpins, 12, {}),
                          stateOf(9.9, true, StateEnd::afterSpins, 10, {})};
        machine.states[0].hits = {{0.5, 300, 3}, {0.5, 300, 0}};
        machine.yuTime = YuTimeRule{30, 2, c.countsSupportSpins};
        const Segments segments(machine, ShopTerms{});
        ASSERT_TRUE(segments.solved());
        const SpinBySpin plain(machine);
        for (std::int64_t counter = 0; counter <= 30; ++counter) {
            const std::vector<double> expected = plain.fromNormalPlay(counter);
            const double* values = segments.fromNormalPlay(counter);
            for (std::size_t k = 0; k < expected.size(); ++k)
                EXPECT_NEAR(values[k], expected[k], 1e-12 * std::max(1.0, expected[k]))
                    << "counter " << counter << ", figure " << k;
        }
    }
}

} // namespace
} // namespace quilbo
