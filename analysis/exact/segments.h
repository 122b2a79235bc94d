#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/exact/stays.h"
#include "analysis/model/statemachine.h"

namespace quilbo {

// A node is a state entered afresh together with whether a chain is on in it: whether hits
// have been made since the machine was last without the support.
constexpr int nodeOf(int state, bool inChain) {
    return 2 * state + (inChain ? 1 : 0);
}
constexpr int stateOfNode(int node) {
    return node / 2;
}
constexpr bool inChainAt(int node) {
    return node % 2 == 1;
}

// What play comes to from entering a node until its next hit, as expected values: the spins
// played at each node, the hits made at each node (they add up to 1), the 遊タイム's stays,
// and the stays begun in each state whose stays the 遊タイム may cut short.
struct SegmentLayout {
    int nodes = 0;
    // By state, the column of its stays, where the 遊タイム may cut them short.
    std::vector<std::optional<std::size_t>> staysIn;
    std::size_t cutStates = 0;

    std::size_t width() const { return 2 * static_cast<std::size_t>(nodes) + 1 + cutStates; }
    std::size_t spinsAt(int node) const { return static_cast<std::size_t>(node); }
    std::size_t hitsAt(int node) const {
        return static_cast<std::size_t>(nodes) + static_cast<std::size_t>(node);
    }
    std::size_t yuTimeStays() const { return 2 * static_cast<std::size_t>(nodes); }
};

// The segments from every node after a hit and from normal play at every count of spins
// towards the 遊タイム. The count rises only in the states that count and starts again at each
// hit, so the values are worked out from the count of the 遊タイム down: a stay in a counting
// state ends at a higher count, in closed form where no event leads away from it; the states
// that do not count are solved among themselves once, as are all states once the 遊タイム has
// been given.
class Segments {
public:
    // The most values the counts keep: a state's stay that looks far ahead, times the nodes.
    static constexpr double mostCountedValues = 1 << 24;

    Segments(const StateMachine& machine, const ShopTerms& shop);

    // False when a state that can be reached is never left, or no hit ever comes, or the
    // counts would take more than `mostCountedValues`.
    bool solved() const { return solved_; }
    bool tooLarge() const { return tooLarge_; }
    const SegmentLayout& layout() const { return layout_; }
    const std::vector<SpinLaw>& laws() const { return laws_; }
    // The 遊タイム's count T; 0 without one.
    std::int64_t yuTimeAfter() const { return after_; }

    // From entering `node` right after a hit, the count at 0.
    const double* afterHit(int node) const;
    // From normal play with `counter` spins counted since the last hit, up to T (where the
    // 遊タイム begins); without a 遊タイム the counter means nothing.
    const double* fromNormalPlay(std::int64_t counter) const;
    // Of the segment from `node` entered right after a hit, the chance that its first stay
    // ends in a hit.
    double firstStayHit(int node) const;

private:
    // The node a move from `node` to `state` comes to, without a hit.
    int moveFrom(int node, int state) const;
    static std::int64_t spinLimit(const MachineState& state);
    std::vector<bool> reachedFrom(std::vector<int> open, bool throughYuTime) const;
    std::vector<int> hitTargets(int state) const;
    void findReached();
    bool solveAfterYuTime();
    bool solveCounted();
    void countedStay(int node, std::int64_t counter);
    void addEventsAhead(double* out, int node, std::int64_t counter, std::int64_t spins);
    double* row(std::int64_t counter, int node);
    const double* atYuTime(bool inChain) const;
    std::int64_t lookAhead() const;
    void findCutStates();
    void addStay(double* out, int node, double stays) const;

    const StateMachine& machine_;
    std::vector<SpinLaw> laws_;
    SegmentLayout layout_;
    std::int64_t after_ = 0;
    std::vector<bool> reached_;
    std::vector<bool> beforeYuTime_;
    std::vector<double> free_;    // by node: with the 遊タイム given, or without one
    std::vector<double> trigger_; // by whether a chain is on
    // By counter, then node: the counts of the last `window_` counters worked out, as far
    // ahead as a stay in a counting state reaches.
    std::vector<double> counted_;
    std::int64_t window_ = 0;
    std::vector<double> normalPlay_; // by counter, from normal play
    bool solved_ = false;
    bool tooLarge_ = false;
};

} // namespace quilbo
