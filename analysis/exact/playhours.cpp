#include "analysis/exact/playhours.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

#include "analysis/exact/stays.h"
#include "analysis/model/playclock.h"

namespace quilbo {

namespace {

// The counter of a play with no 遊タイム to come before its next hit.
constexpr std::int64_t noCounter = -1;
// The most values the solver keeps at once: each node's last ticks, as far back as its
// longest stay reaches.
constexpr std::size_t mostValues = std::size_t{1} << 24;

// Where a stay begins: its state, the spins counted towards the 遊タイム, the hits made in a
// state that ends after hits, the spins it has left (0 for a state without a number), and,
// where the play ends with its first chain, whether a chain is on.
struct Place {
    int state = 0;
    std::int64_t counter = noCounter;
    std::int64_t hitsMade = 0;
    std::int64_t spinsLeft = 0;
    bool inChain = false;

    bool operator==(const Place&) const = default;
    friend bool operator<(const Place& a, const Place& b) {
        return std::tie(a.state, a.counter, a.hitsMade, a.spinsLeft, a.inChain) <
               std::tie(b.state, b.counter, b.hitsMade, b.spinsLeft, b.inChain);
    }
};

// The play is over: it ended with its first chain.
constexpr Place over{-1, noCounter, 0, 0, false};

// A stay as one piece: `spins` spins (0: until something leads away), every spin alike, the
// events that lead away the same on each; all its spins played, play goes on at `end`.
struct Stay {
    std::int64_t spins = 0;
    std::optional<Place> end;
    std::vector<std::pair<Place, double>> events;
};

// The values of a node by ticks left, kept in rings as deep as the furthest any value looks
// back at them: a slot not yet written reads as the 0 of a play with no ticks left.
struct Node {
    Place place;
    int group = -1;
    double perSpin = 0;
    double hit = 0;
    double stays = 1; // of a spin: neither a hit nor an event that leads away
    double reach = 0; // of the stay: all its spins played
    std::vector<std::pair<int, double>> events;
    std::int64_t spinTicks = 1;
    std::int64_t spins = 0;
    int end = -1;
    std::vector<double> value; // the yen from its start with the ticks left
    std::vector<double> spin;  // the yen a spin brings, with the ticks left after it
    std::vector<double> open;  // of a stay of several spins: the spins' part
    std::size_t mask = 0;      // of the rings' slots
};

struct HitRow {
    int node = 0;
    double share = 0;
    std::int64_t ticks = 0;
};

// The hits of a state, with the hits made in it: the yen they pay and where they lead.
struct HitGroup {
    double payout = 0;
    std::vector<HitRow> rows;
    std::vector<double> yen; // by the ticks of the block under way
};

class HoursSolver {
public:
    HoursSolver(const StateMachine& machine, const ShopTerms& shop)
        : machine_(machine)
        , shop_(shop)
        , clock_(playClockOf(machine))
        , endsAtChain_(shop.playEnd == PlayEnd::afterFirstChain) {
        for (int s = 0; s < static_cast<int>(machine.states.size()); ++s)
            laws_.push_back(spinLawOf(machine, shop, s));
        if (machine.yuTime && machine.yuTime->after > 0)
            after_ = machine.yuTime->after;
    }

    std::optional<std::vector<double>> yenAt(double hours,
                                             const std::vector<std::int64_t>& counters);

private:
    const MachineState& stateOf(int s) const {
        return machine_.states[static_cast<std::size_t>(s)];
    }
    const SpinLaw& lawOf(int s) const { return laws_[static_cast<std::size_t>(s)]; }
    std::int64_t spinLimit(int s) const {
        return stateOf(s).end == StateEnd::afterSpins ? stateOf(s).endsAfter : 0;
    }
    bool counts(const Place& place) const {
        return lawOf(place.state).counts && place.counter != noCounter;
    }

    // Play goes on at `to` from a stay with a chain on or not. A state that counts entered at
    // the 遊タイム's count gives way to it at once.
    Place goOn(bool inChain, Place to) const {
        to.inChain = endsAtChain_ && inChain;
        if (to.inChain && !stateOf(to.state).support)
            return over;
        if (after_ > 0 && to.counter >= after_ && lawOf(to.state).counts)
            return goOn(inChain, yuTimePlace());
        return to;
    }
    Place yuTimePlace() const {
        return {machine_.yuTime->state, noCounter, 0, spinLimit(machine_.yuTime->state)};
    }
    Place fresh(int state, std::int64_t counter, bool inChain) const {
        return goOn(inChain, {state, counter, 0, spinLimit(state)});
    }

    Stay stayAt(const Place& place) const;
    double spinYen(int state) const;
    int nodeAt(const Place& place);
    int groupOf(int state, std::int64_t hitsMade);
    void fill(int node);
    std::size_t shapeRings(std::int64_t block, const std::vector<int>& starts);
    void playBlock(std::int64_t from, std::int64_t to);

    const StateMachine& machine_;
    const ShopTerms& shop_;
    PlayClock clock_;
    bool endsAtChain_;
    std::vector<SpinLaw> laws_;
    std::int64_t after_ = 0;
    std::map<Place, int> index_;
    std::vector<Node> nodes_;
    std::vector<int> open_;
    std::map<std::pair<int, std::int64_t>, int> groupIndex_;
    std::vector<HitGroup> groups_;
    std::int64_t unit_ = 1; // ticks, the greatest that divides every spin and hit
};

double HoursSolver::spinYen(int state) const {
    const SpinLaw& law = lawOf(state);
    const double yenPerNormalBall = (1.0 - shop_.ownBallShare) * 1000.0 / shop_.ballsPer1000Yen() +
                                    shop_.ownBallShare * shop_.sellPrice;
    const double costYen = stateOf(state).support ? shop_.sellPrice : yenPerNormalBall;
    return shop_.sellPrice * law.eventBalls - costYen * law.cost;
}

// A stay in a state that counts, with events that lead away, is cut into single spins: the
// count an event leaves with differs from spin to spin. Any other stay is a piece, ended by
// its spins running out or by the 遊タイム's count, which wins when both come on one spin.
Stay HoursSolver::stayAt(const Place& place) const {
    const MachineState& state = stateOf(place.state);
    const SpinLaw& law = lawOf(place.state);
    Stay stay;
    std::int64_t counter = place.counter;
    if (counts(place) && law.leavesByEvents) {
        counter = place.counter + 1;
        stay.spins = 1;
        if (counter >= after_)
            stay.end = goOn(place.inChain, yuTimePlace());
        else if (place.spinsLeft == 1)
            stay.end = fresh(state.endsIn, counter, place.inChain);
        else
            stay.end = goOn(place.inChain, {place.state, counter, place.hitsMade,
                                            place.spinsLeft > 0 ? place.spinsLeft - 1 : 0});
    } else if (counts(place) &&
               (place.spinsLeft == 0 || after_ - place.counter <= place.spinsLeft)) {
        stay.spins = after_ - place.counter;
        stay.end = goOn(place.inChain, yuTimePlace());
    } else if (place.spinsLeft > 0) {
        stay.spins = place.spinsLeft;
        stay.end =
            fresh(state.endsIn, counts(place) ? place.counter + place.spinsLeft : place.counter,
                  place.inChain);
    }
    for (std::size_t k = 0; k < state.events.size(); ++k)
        if (state.events[k].next != place.state && law.events[k] > 0)
            stay.events.emplace_back(fresh(state.events[k].next, counter, place.inChain),
                                     law.events[k]);
    return stay;
}

int HoursSolver::nodeAt(const Place& place) {
    const auto [found, added] = index_.try_emplace(place, static_cast<int>(nodes_.size()));
    if (added) {
        nodes_.push_back({});
        nodes_.back().place = place;
        open_.push_back(found->second);
    }
    return found->second;
}

int HoursSolver::groupOf(int s, std::int64_t hitsMade) {
    const auto [found, added] =
        groupIndex_.try_emplace({s, hitsMade}, static_cast<int>(groups_.size()));
    if (!added)
        return found->second;
    const int index = found->second;
    groups_.push_back({});
    const MachineState& state = stateOf(s);
    const std::int64_t counter = after_ > 0 ? 0 : noCounter;
    for (const StateHit& row : state.hits) {
        if (!(row.share > 0))
            continue;
        Place next = fresh(row.next, counter, true);
        if (state.end == StateEnd::afterHits && row.next == s)
            next = hitsMade + 1 >= state.endsAfter ? fresh(state.endsIn, counter, true)
                                                   : goOn(true, {s, counter, hitsMade + 1, 0});
        const int node = nodeAt(next);
        HitGroup& group = groups_[static_cast<std::size_t>(index)];
        group.payout += row.share * shop_.sellPrice * row.balls;
        group.rows.push_back({node, row.share, clock_.ticksOfSeconds(row.seconds)});
    }
    return index;
}

void HoursSolver::fill(int index) {
    const Place place = nodes_[static_cast<std::size_t>(index)].place;
    if (place == over) {
        // Worth nothing at any ticks, on the clock of normal play's spins.
        Node& node = nodes_[static_cast<std::size_t>(index)];
        node.stays = 0;
        node.spinTicks = clock_.ticksPerSpin(machine_, stateOf(0));
        return;
    }
    const SpinLaw& law = lawOf(place.state);
    const Stay stay = stayAt(place);
    const int group = law.hit > 0 ? groupOf(place.state, place.hitsMade) : -1;
    const int end = stay.end ? nodeAt(*stay.end) : -1;
    std::vector<std::pair<int, double>> events;
    for (const auto& [to, chance] : stay.events)
        events.emplace_back(nodeAt(to), chance);
    Node& node = nodes_[static_cast<std::size_t>(index)];
    node.group = group;
    node.perSpin = spinYen(place.state);
    node.hit = law.hit;
    node.stays = 1.0 - law.leave;
    node.spins = stay.spins;
    node.reach = stay.spins > 0 ? stayChancesOf(law, stay.spins).reach : 0.0;
    node.end = end;
    node.events = std::move(events);
    node.spinTicks = clock_.ticksPerSpin(machine_, stateOf(place.state));
}

// Sizes each node's rings to the furthest look back at it, by itself or by others: values
// read once the block under way is written look a block further. Returns the values kept.
std::size_t HoursSolver::shapeRings(std::int64_t block, const std::vector<int>& starts) {
    std::vector<std::int64_t> look(nodes_.size(), block);
    const auto reach = [&](int node, std::int64_t ticks) {
        std::int64_t& furthest = look[static_cast<std::size_t>(node)];
        furthest = std::max(furthest, ticks);
    };
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
        const Node& node = nodes_[k];
        reach(static_cast<int>(k), (std::max<std::int64_t>(node.spins, 1) + 1) * node.spinTicks);
        if (node.end >= 0)
            reach(node.end, node.spins * node.spinTicks + block);
    }
    for (const HitGroup& group : groups_)
        for (const HitRow& row : group.rows)
            reach(row.node, row.ticks + block);
    for (const int start : starts)
        reach(start, block);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
        const std::size_t ring = std::bit_ceil(static_cast<std::size_t>(look[k]) + 1);
        nodes_[k].mask = ring - 1;
        kept += (nodes_[k].spins > 1 ? 3 : 2) * ring;
    }
    return kept;
}

// A stay of n spins with t ticks left is worth the sum over its spins k of s^(k-1) z(t - k d)
// and s^n v(t - n d) of its end, s the chance a spin goes on, z what a spin brings and d its
// ticks: from t - d to t the sum takes in the newest spin and lets go of the one n spins back.
// Ticks `from` to `to` (units) are worked out at once: within less than a spin every value
// looks back only at ticks before them.
void HoursSolver::playBlock(std::int64_t from, std::int64_t to) {
    for (Node& node : nodes_) {
        const std::size_t mask = node.mask;
        const auto spin = static_cast<std::size_t>(node.spinTicks);
        double* const value = node.value.data();
        const double* const spinYen = node.spin.data();
        if (node.spins == 0) {
            for (auto t = static_cast<std::size_t>(from); t < static_cast<std::size_t>(to); ++t)
                value[t & mask] =
                    spinYen[(t - spin) & mask] + node.stays * value[(t - spin) & mask];
            continue;
        }
        const Node& ending = nodes_[static_cast<std::size_t>(node.end)];
        const double* const end = ending.value.data();
        const std::size_t endMask = ending.mask;
        const auto spins = static_cast<std::size_t>(node.spins);
        if (node.spins == 1) {
            for (auto t = static_cast<std::size_t>(from); t < static_cast<std::size_t>(to); ++t)
                value[t & mask] =
                    spinYen[(t - spin) & mask] + node.reach * end[(t - spin) & endMask];
            continue;
        }
        double* const open = node.open.data();
        const std::size_t past = (spins + 1) * spin;
        for (auto t = static_cast<std::size_t>(from); t < static_cast<std::size_t>(to); ++t) {
            const double part = spinYen[(t - spin) & mask] + node.stays * open[(t - spin) & mask] -
                                node.reach * spinYen[(t - past) & mask];
            open[t & mask] = part;
            value[t & mask] = part + node.reach * end[(t - spins * spin) & endMask];
        }
    }
    for (HitGroup& group : groups_) {
        std::fill(group.yen.begin(), group.yen.end(), group.payout);
        for (const HitRow& row : group.rows) {
            const Node& next = nodes_[static_cast<std::size_t>(row.node)];
            const double* const value = next.value.data();
            const std::size_t mask = next.mask;
            const auto ticks = static_cast<std::size_t>(row.ticks);
            for (auto t = static_cast<std::size_t>(from); t < static_cast<std::size_t>(to); ++t)
                group.yen[t - static_cast<std::size_t>(from)] +=
                    row.share * value[(t - ticks) & mask];
        }
    }
    for (Node& node : nodes_) {
        const std::size_t mask = node.mask;
        double* const spinYen = node.spin.data();
        const double* const hits =
            node.group >= 0 ? groups_[static_cast<std::size_t>(node.group)].yen.data() : nullptr;
        for (auto t = static_cast<std::size_t>(from); t < static_cast<std::size_t>(to); ++t) {
            double yen = node.perSpin;
            if (hits)
                yen += node.hit * hits[t - static_cast<std::size_t>(from)];
            for (const auto& [target, chance] : node.events) {
                const Node& next = nodes_[static_cast<std::size_t>(target)];
                yen += chance * next.value[t & next.mask];
            }
            spinYen[t & mask] = yen;
        }
    }
}

std::optional<std::vector<double>> HoursSolver::yenAt(double hours,
                                                      const std::vector<std::int64_t>& counters) {
    std::vector<double> yen(counters.size(), 0.0);
    if (machine_.states.empty() || shop_.playEnd == PlayEnd::atLossLimit || !std::isfinite(hours) ||
        hours < 0)
        return std::nullopt;
    // Sat down part way to the 遊タイム, normal play's stay runs to its count, the same at
    // every count but for its length: it is summed once at the end, apart from the nodes.
    const SpinLaw& normal = lawOf(0);
    const bool summed = after_ > 0 && normal.counts && !normal.leavesByEvents;
    std::vector<int> starts;
    std::vector<Stay> startStays;
    for (const std::int64_t counter : counters) {
        const Place place =
            fresh(0, after_ > 0 ? std::clamp<std::int64_t>(counter, 0, after_) : noCounter, false);
        if (summed && place.counter != noCounter) {
            startStays.push_back(stayAt(place));
            starts.push_back(nodeAt(*startStays.back().end));
        } else {
            startStays.emplace_back();
            starts.push_back(nodeAt(place));
        }
    }
    const int normalGroup = summed && normal.hit > 0 ? groupOf(0, 0) : -1;
    while (!open_.empty()) {
        const int node = open_.back();
        open_.pop_back();
        fill(node);
    }
    const std::int64_t normalTicks = clock_.ticksPerSpin(machine_, stateOf(0));
    unit_ = normalTicks;
    for (const Node& node : nodes_)
        unit_ = std::gcd(unit_, node.spinTicks);
    for (const HitGroup& group : groups_)
        for (const HitRow& row : group.rows)
            unit_ = std::gcd(unit_, row.ticks);
    for (Node& node : nodes_)
        node.spinTicks /= unit_;
    for (HitGroup& group : groups_)
        for (HitRow& row : group.rows)
            row.ticks /= unit_;
    const std::int64_t last =
        static_cast<std::int64_t>(std::floor(hours * static_cast<double>(clock_.ticksPerHour))) /
        unit_;
    if (last < 0)
        return yen;
    std::int64_t block = std::numeric_limits<std::int64_t>::max();
    for (const Node& node : nodes_)
        block = std::min(block, node.spinTicks);
    if (shapeRings(block, starts) > mostValues)
        return std::nullopt;
    for (Node& node : nodes_) {
        node.value.assign(node.mask + 1, 0.0);
        node.spin.assign(node.mask + 1, 0.0);
        if (node.spins > 1)
            node.open.assign(node.mask + 1, 0.0);
    }
    for (HitGroup& group : groups_)
        group.yen.assign(static_cast<std::size_t>(block), 0.0);

    // The sums of the starts' stays: normal play's spins counted back from the last tick, and
    // what each start's end is worth where its spins run out.
    const std::int64_t normalSpin = normalTicks / unit_;
    std::int64_t longest = 0;
    for (const Stay& stay : startStays)
        longest = std::max(longest, stay.spins);
    std::vector<double> backSpins(static_cast<std::size_t>(longest) + 1, 0.0);
    std::vector<std::pair<std::int64_t, std::size_t>> endsAt; // tick, start
    for (std::size_t k = 0; k < counters.size(); ++k)
        endsAt.emplace_back(
            summed && startStays[k].spins > 0 ? last - startStays[k].spins * normalSpin : last, k);
    std::ranges::sort(endsAt);
    std::vector<double> endValue(counters.size(), 0.0);
    auto nextEnd = std::ranges::find_if(endsAt, [](const auto& at) { return at.first >= 0; });

    for (std::int64_t from = 0; from <= last; from += block) {
        const std::int64_t to = std::min(from + block, last + 1);
        playBlock(from, to);
        for (; nextEnd != endsAt.end() && nextEnd->first < to; ++nextEnd) {
            const Node& start = nodes_[static_cast<std::size_t>(starts[nextEnd->second])];
            endValue[nextEnd->second] =
                start.value[static_cast<std::size_t>(nextEnd->first) & start.mask];
        }
        if (!summed)
            continue;
        // Ticks from which a whole number of normal spins reach the last.
        std::int64_t t = last - ((last - from) / normalSpin) * normalSpin;
        for (; t < to; t += normalSpin) {
            const std::int64_t back = (last - t) / normalSpin;
            if (back < 1 || back > longest)
                continue;
            double spinValue = spinYen(0);
            if (normalGroup >= 0)
                spinValue += normal.hit * groups_[static_cast<std::size_t>(normalGroup)]
                                              .yen[static_cast<std::size_t>(t - from)];
            backSpins[static_cast<std::size_t>(back)] = spinValue;
        }
    }
    std::vector<std::size_t> byLength(counters.size());
    std::iota(byLength.begin(), byLength.end(), 0);
    std::ranges::sort(byLength, {}, [&](std::size_t k) { return startStays[k].spins; });
    double sum = 0;
    double lasted = 1;
    std::int64_t summedSpins = 0;
    for (const std::size_t k : byLength) {
        if (!summed || startStays[k].spins == 0) {
            yen[k] = endValue[k];
            continue;
        }
        for (; summedSpins < startStays[k].spins; ++summedSpins) {
            sum += lasted * backSpins[static_cast<std::size_t>(summedSpins) + 1];
            lasted *= normal.leave >= 1 ? 0.0 : 1.0 - normal.leave;
        }
        yen[k] = sum + stayChancesOf(normal, startStays[k].spins).reach * endValue[k];
    }
    return yen;
}

} // namespace

std::optional<std::vector<double>> yenForHours(const StateMachine& machine, const ShopTerms& shop,
                                               double hours,
                                               const std::vector<std::int64_t>& counters) {
    return HoursSolver(machine, shop).yenAt(hours, counters);
}

} // namespace quilbo
