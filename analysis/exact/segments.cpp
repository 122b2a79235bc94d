#include "analysis/exact/segments.h"

#include <algorithm>
#include <cmath>

#include "analysis/exact/linearsolve.h"

namespace quilbo {

namespace {

void addScaled(double* out, const double* from, double factor, std::size_t width) {
    if (factor == 0)
        return;
    for (std::size_t k = 0; k < width; ++k)
        out[k] += factor * from[k];
}

} // namespace

std::int64_t Segments::spinLimit(const MachineState& state) {
    return state.end == StateEnd::afterSpins ? state.endsAfter : 0;
}

Segments::Segments(const StateMachine& machine, const ShopTerms& shop)
    : machine_(machine) {
    const auto states = static_cast<int>(machine.states.size());
    for (int s = 0; s < states; ++s)
        laws_.push_back(spinLawOf(machine, shop, s));
    layout_.nodes = 2 * states;
    if (machine.yuTime && machine.yuTime->after > 0)
        after_ = machine.yuTime->after;
    if (states == 0)
        return;
    findReached();
    layout_.staysIn.assign(machine.states.size(), std::nullopt);
    if (after_ > 0)
        findCutStates();
    solved_ = solveAfterYuTime() && (after_ == 0 || solveCounted());
}

int Segments::moveFrom(int node, int state) const {
    return nodeOf(state,
                  inChainAt(node) && machine_.states[static_cast<std::size_t>(state)].support);
}

std::vector<bool> Segments::reachedFrom(std::vector<int> open, bool throughYuTime) const {
    std::vector<bool> reached(static_cast<std::size_t>(layout_.nodes), false);
    for (const int node : open)
        reached[static_cast<std::size_t>(node)] = true;
    const auto reach = [&](int node) {
        if (!reached[static_cast<std::size_t>(node)]) {
            reached[static_cast<std::size_t>(node)] = true;
            open.push_back(node);
        }
    };
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        const int s = stateOfNode(node);
        const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
        const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
        if (law.hit > 0)
            for (const int to : hitTargets(s))
                reach(to);
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (law.events[k] > 0 && state.events[k].next != s)
                reach(moveFrom(node, state.events[k].next));
        if (spinLimit(state) > 0)
            reach(moveFrom(node, state.endsIn));
        if (throughYuTime && law.counts)
            reach(moveFrom(node, machine_.yuTime->state));
    }
    return reached;
}

std::vector<int> Segments::hitTargets(int s) const {
    const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
    const auto supported = [&](int to) {
        return nodeOf(to, machine_.states[static_cast<std::size_t>(to)].support);
    };
    std::vector<int> targets;
    for (const StateHit& hit : state.hits)
        if (hit.share > 0)
            targets.push_back(supported(hit.next));
    if (state.end == StateEnd::afterHits)
        targets.push_back(supported(state.endsIn));
    return targets;
}

// The nodes play can come to, and those it can come to before a 遊タイム: from normal play
// and from every hit.
void Segments::findReached() {
    reached_ = reachedFrom({nodeOf(0, false)}, true);
    std::vector<int> starts{nodeOf(0, false)};
    for (int node = 0; node < layout_.nodes; ++node)
        if (reached_[static_cast<std::size_t>(node)] &&
            laws_[static_cast<std::size_t>(stateOfNode(node))].hit > 0)
            for (const int to : hitTargets(stateOfNode(node)))
                starts.push_back(to);
    beforeYuTime_ = reachedFrom(std::move(starts), false);
}

// A stay in a counting state of fixed length is cut short by the 遊タイム when it begins
// within its length of the count: always where the length is beyond the count, else only
// where play comes to the state otherwise than by a hit, at a count above 0. Such states have
// their stays counted, so that their hit chance is that of the stays as they are played.
void Segments::findCutStates() {
    std::vector<bool> movedTo(machine_.states.size(), false);
    std::vector<bool> reached(machine_.states.size(), false);
    for (int node = 0; node < layout_.nodes; ++node) {
        if (!beforeYuTime_[static_cast<std::size_t>(node)])
            continue;
        const int s = stateOfNode(node);
        const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
        const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
        reached[static_cast<std::size_t>(s)] = true;
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (law.events[k] > 0 && state.events[k].next != s)
                movedTo[static_cast<std::size_t>(state.events[k].next)] = true;
        if (spinLimit(state) > 0)
            movedTo[static_cast<std::size_t>(state.endsIn)] = true;
    }
    for (std::size_t s = 0; s < machine_.states.size(); ++s) {
        const std::int64_t limit = spinLimit(machine_.states[s]);
        if (laws_[s].counts && limit > 0 && reached[s] && (limit > after_ || movedTo[s]))
            layout_.staysIn[s] = layout_.yuTimeStays() + 1 + layout_.cutStates++;
    }
}

void Segments::addStay(double* out, int node, double stays) const {
    if (const std::optional<std::size_t> column =
            layout_.staysIn[static_cast<std::size_t>(stateOfNode(node))])
        out[*column] += stays;
}

bool Segments::solveAfterYuTime() {
    const auto n = static_cast<std::size_t>(layout_.nodes);
    const std::size_t width = layout_.width();
    Matrix q(n, std::vector<double>(n, 0.0));
    std::vector<double> exits(n, 1.0);
    Matrix right(n, std::vector<double>(width, 0.0));
    for (int node = 0; node < layout_.nodes; ++node) {
        const auto i = static_cast<std::size_t>(node);
        if (!reached_[i])
            continue;
        const int s = stateOfNode(node);
        const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
        const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
        const StayChances stay = stayChancesOf(law, spinLimit(state));
        if (!std::isfinite(stay.spins))
            return false;
        const double hit = chanceIn(stay, law, law.hit);
        right[i][layout_.spinsAt(node)] = stay.spins;
        right[i][layout_.hitsAt(node)] = hit;
        addStay(right[i].data(), node, 1.0);
        exits[i] = hit;
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (state.events[k].next != s)
                q[i][static_cast<std::size_t>(moveFrom(node, state.events[k].next))] +=
                    chanceIn(stay, law, law.events[k]);
        if (spinLimit(state) > 0)
            q[i][static_cast<std::size_t>(moveFrom(node, state.endsIn))] += stay.reach;
    }
    std::optional<Matrix> solved = solveWithExits(std::move(q), std::move(exits), std::move(right));
    if (!solved)
        return false;
    free_.clear();
    for (const std::vector<double>& values : *solved)
        free_.insert(free_.end(), values.begin(), values.end());
    if (after_ > 0) {
        const int yuState = machine_.yuTime->state;
        trigger_.assign(2 * width, 0.0);
        for (const bool inChain : {false, true}) {
            double* out = trigger_.data() + (inChain ? width : 0);
            out[layout_.yuTimeStays()] = 1.0;
            addScaled(out,
                      free_.data() +
                          static_cast<std::size_t>(moveFrom(nodeOf(0, inChain), yuState)) * width,
                      1.0, width);
        }
    }
    return true;
}

double* Segments::row(std::int64_t counter, int node) {
    return counted_.data() +
           (static_cast<std::size_t>(counter % window_) * static_cast<std::size_t>(layout_.nodes) +
            static_cast<std::size_t>(node)) *
               layout_.width();
}

const double* Segments::afterHit(int node) const {
    // The ring's first counters are those of count 0, the last worked out.
    return (after_ == 0 ? free_.data() : counted_.data()) +
           static_cast<std::size_t>(node) * layout_.width();
}

const double* Segments::fromNormalPlay(std::int64_t counter) const {
    if (after_ == 0)
        return free_.data();
    if (counter >= after_)
        return atYuTime(false);
    return normalPlay_.data() + static_cast<std::size_t>(counter) * layout_.width();
}

const double* Segments::atYuTime(bool inChain) const {
    return trigger_.data() + (inChain ? layout_.width() : 0);
}

double Segments::firstStayHit(int node) const {
    const int s = stateOfNode(node);
    const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
    const std::int64_t limit = spinLimit(machine_.states[static_cast<std::size_t>(s)]);
    const bool cut = after_ > 0 && law.counts && (limit == 0 || limit >= after_);
    return chanceIn(stayChancesOf(law, cut ? after_ : limit), law, law.hit);
}

// The most counts ahead of its own that a stay in a counting state comes to: at the end of
// its spins before the 遊タイム, or on an event of one of them.
std::int64_t Segments::lookAhead() const {
    std::int64_t ahead = 1;
    for (int node = 0; node < layout_.nodes; ++node) {
        const int s = stateOfNode(node);
        if (!beforeYuTime_[static_cast<std::size_t>(node)] ||
            !laws_[static_cast<std::size_t>(s)].counts)
            continue;
        ahead = std::max(ahead,
                         std::min(spinLimit(machine_.states[static_cast<std::size_t>(s)]), after_));
    }
    return ahead;
}

// Adds what the events that lead away bring over a stay's first `spins` spins, each at the
// count it ends on.
void Segments::addEventsAhead(double* out, int node, std::int64_t counter, std::int64_t spins) {
    const int s = stateOfNode(node);
    const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
    const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
    const double stays = 1.0 - law.leave;
    double lasted = 1.0;
    for (std::int64_t d = 1; d <= spins; ++d) {
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (state.events[k].next != s)
                addScaled(out, row(counter + d, moveFrom(node, state.events[k].next)),
                          lasted * law.events[k], layout_.width());
        lasted *= stays;
    }
}

// A stay in a counting state ends at a higher count: by a hit or an event on one of its
// spins, by its spins running out, or at the count of the 遊タイム, which comes after the
// spin that reaches it unless a hit or an event came on that spin. A node entered at that
// count with an event gives way to the 遊タイム as soon as it counts.
void Segments::countedStay(int node, std::int64_t counter) {
    const std::size_t width = layout_.width();
    const int s = stateOfNode(node);
    const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
    const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
    const std::int64_t limit = spinLimit(state);
    const std::int64_t toCount = after_ - counter;
    double* out = row(counter, node);
    std::fill(out, out + width, 0.0);
    if (law.leavesByEvents && (limit == 0 || limit >= toCount)) {
        // Without a limit of spins before the count a stay is the same at every spin: one
        // spin, then the stay from the next count, which is this one going on: it counts once.
        out[layout_.spinsAt(node)] = 1.0;
        out[layout_.hitsAt(node)] = law.hit;
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (state.events[k].next != s)
                addScaled(out, row(counter + 1, moveFrom(node, state.events[k].next)),
                          law.events[k], width);
        addScaled(out, row(counter + 1, node), 1.0 - law.leave, width);
        addStay(out, node, law.leave);
        return;
    }
    const bool ends = limit > 0 && limit < toCount;
    const StayChances stay = stayChancesOf(law, ends ? limit : toCount);
    out[layout_.spinsAt(node)] = stay.spins;
    out[layout_.hitsAt(node)] = chanceIn(stay, law, law.hit);
    addStay(out, node, 1.0);
    if (law.leavesByEvents)
        addEventsAhead(out, node, counter, limit);
    addScaled(out,
              ends ? row(counter + limit, moveFrom(node, state.endsIn)) : atYuTime(inChainAt(node)),
              stay.reach, width);
}

bool Segments::solveCounted() {
    const auto n = static_cast<std::size_t>(layout_.nodes);
    const std::size_t width = layout_.width();
    // The states that do not count, among themselves: their values at a count are their own
    // part plus, by the chance of each, the value of the counting node they come to.
    Matrix q(n, std::vector<double>(n, 0.0));
    std::vector<double> exits(n, 1.0);
    Matrix right(n, std::vector<double>(width + n, 0.0));
    std::vector<int> counting;
    std::vector<int> notCounting;
    for (int node = 0; node < layout_.nodes; ++node) {
        const auto i = static_cast<std::size_t>(node);
        if (!beforeYuTime_[i])
            continue;
        const int s = stateOfNode(node);
        const MachineState& state = machine_.states[static_cast<std::size_t>(s)];
        const SpinLaw& law = laws_[static_cast<std::size_t>(s)];
        if (law.counts) {
            counting.push_back(node);
            continue;
        }
        notCounting.push_back(node);
        const StayChances stay = stayChancesOf(law, spinLimit(state));
        const double hit = chanceIn(stay, law, law.hit);
        right[i][layout_.spinsAt(node)] = stay.spins;
        right[i][layout_.hitsAt(node)] = hit;
        exits[i] = hit;
        const auto move = [&](int state, double chance) {
            const int to = moveFrom(node, state);
            if (laws_[static_cast<std::size_t>(stateOfNode(to))].counts) {
                exits[i] += chance;
                right[i][width + static_cast<std::size_t>(to)] += chance;
            } else {
                q[i][static_cast<std::size_t>(to)] += chance;
            }
        };
        for (std::size_t k = 0; k < state.events.size(); ++k)
            if (state.events[k].next != s)
                move(state.events[k].next, chanceIn(stay, law, law.events[k]));
        if (spinLimit(state) > 0)
            move(state.endsIn, stay.reach);
    }
    std::optional<Matrix> closure =
        solveWithExits(std::move(q), std::move(exits), std::move(right));
    if (!closure)
        return false;
    window_ = lookAhead() + 1;
    if (static_cast<double>(window_ + after_) * static_cast<double>(n * width) >
        mostCountedValues) {
        tooLarge_ = true;
        return false;
    }
    counted_.assign(static_cast<std::size_t>(window_) * n * width, 0.0);
    normalPlay_.assign(static_cast<std::size_t>(after_) * width, 0.0);
    for (std::int64_t counter = after_; counter >= 0; --counter) {
        for (const int node : counting)
            if (counter == after_) {
                // Play that comes to the node at the count, by an event, begins a stay there
                // that gives way to the 遊タイム before its first spin.
                std::copy(atYuTime(inChainAt(node)), atYuTime(inChainAt(node)) + width,
                          row(counter, node));
                addStay(row(counter, node), node, 1.0);
            } else {
                countedStay(node, counter);
            }
        for (const int node : notCounting) {
            const std::vector<double>& own = (*closure)[static_cast<std::size_t>(node)];
            double* out = row(counter, node);
            std::copy(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(width), out);
            for (const int to : counting)
                addScaled(out, row(counter, to), own[width + static_cast<std::size_t>(to)], width);
        }
        if (counter < after_) {
            const double* normalPlay = row(counter, nodeOf(0, false));
            std::copy(normalPlay, normalPlay + width,
                      normalPlay_.begin() + static_cast<std::ptrdiff_t>(counter) *
                                                static_cast<std::ptrdiff_t>(width));
        }
    }
    return true;
}

} // namespace quilbo
