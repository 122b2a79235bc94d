#include "analysis/model/machinefault.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace quilbo {

namespace {

namespace limits = machineLimits;

constexpr std::size_t shownBytes = 40;
constexpr double never = -std::numeric_limits<double>::infinity();

// Refuses the machine: thrown from deep in the checks, caught once at the top.
struct Refusal {
    MachineFault fault;
};

[[noreturn]] void refuse(std::string field, std::string problem) {
    throw Refusal{{std::move(field), std::move(problem)}};
}

std::string indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void checkRange(double value, double lowest, double highest, const std::string& field) {
    if (!(value >= lowest && value <= highest))
        refuse(field, numberShown(value) + " is not a number from " + numberShown(lowest) + " to " +
                          numberShown(highest));
}

// Above 0, and below or up to `highest`.
void checkAboveZero(double value, double highest, bool highestIncluded, const std::string& field) {
    if (!(value > 0 && (highestIncluded ? value <= highest : value < highest)))
        refuse(field, numberShown(value) + " is not a number above 0 and " +
                          (highestIncluded ? "at most " : "below ") + numberShown(highest));
}

void checkWhole(std::int64_t value, std::int64_t lowest, std::int64_t highest,
                const std::string& field) {
    if (value < lowest || value > highest)
        refuse(field, std::to_string(value) + " is not a whole number from " +
                          std::to_string(lowest) + " to " + std::to_string(highest));
}

void checkIndex(int index, int lowest, std::size_t states, const std::string& field) {
    if (index < lowest || static_cast<std::size_t>(index) >= states)
        refuse(field, std::to_string(index) + " is not a state from " + std::to_string(lowest) +
                          " to " + std::to_string(states - 1));
}

void checkName(std::string_view name, const std::string& field) {
    if (std::optional<std::string> problem = nameProblem(name))
        refuse(field, std::move(*problem));
}

void checkCount(std::size_t count, std::size_t lowest, std::size_t highest, const char* what,
                const std::string& field) {
    if (count < lowest || count > highest)
        refuse(field, "holds " + std::to_string(count) + " " + what + ", not " +
                          std::to_string(lowest) + " to " + std::to_string(highest));
}

void checkHits(const MachineState& state, std::size_t states, const std::string& path) {
    const std::string field = path + ".hits";
    checkCount(state.hits.size(), 1, limits::hitsPerState, "hits", field);
    double shares = 0;
    for (std::size_t i = 0; i < state.hits.size(); ++i) {
        const StateHit& hit = state.hits[i];
        const std::string row = indexed(field, i);
        checkAboveZero(hit.share, 1, true, row + ".share");
        checkRange(hit.balls, -limits::mostBalls, limits::mostBalls, row + ".balls");
        checkIndex(hit.next, 0, states, row + ".next");
        checkRange(hit.seconds, 0, limits::mostHitSeconds, row + ".seconds");
        shares += hit.share;
    }
    if (std::fabs(shares - 1.0) > limits::shareTolerance)
        refuse(field, "the shares add up to " + numberShown(shares) + ", not 1");
}

void checkEvents(const MachineState& state, std::size_t states, const std::string& path) {
    const std::string field = path + ".events";
    checkCount(state.events.size(), 0, limits::eventsPerState, "events", field);
    double chances = state.hitChance();
    for (std::size_t i = 0; i < state.events.size(); ++i) {
        const SpinEvent& event = state.events[i];
        const std::string row = indexed(field, i);
        checkAboveZero(event.chance, 1, false, row + ".chance");
        checkRange(event.balls, -limits::mostBalls, limits::mostBalls, row + ".balls");
        checkIndex(event.next, 0, states, row + ".next");
        chances += event.chance;
    }
    if (chances > 1)
        refuse(field, "a hit's chance and the events' chances add up to " + numberShown(chances) +
                          ", more than 1");
}

void checkState(const MachineState& state, std::size_t index, std::size_t states) {
    const std::string path = indexed("states", index);
    checkName(state.name, path + ".name");
    checkName(state.englishName, path + ".englishName");
    checkRange(state.odds, 1, limits::mostOdds, path + ".odds");
    if (index == 0 && state.support)
        refuse(path + ".support", "normal play, state 0, has the support on");
    checkRange(state.ballsPerSpin, -limits::mostBallsPerSpin, limits::mostBallsPerSpin,
               path + ".ballsPerSpin");
    checkWhole(state.spinsPerHour, 0, limits::mostSpinsPerHour, path + ".spinsPerHour");
    if (state.end != StateEnd::never) {
        checkWhole(state.endsAfter, 1, limits::count, path + ".endsAfter");
        checkIndex(state.endsIn, 0, states, path + ".endsIn");
    }
    checkHits(state, states, path);
    checkEvents(state, states, path);
}

void checkShop(const ShopTerms& shop) {
    checkRange(shop.buyPrice, limits::leastBuyPrice, limits::mostPrice, "shop.buyPrice");
    checkRange(shop.sellPrice, limits::leastSellPrice, limits::mostPrice, "shop.sellPrice");
    checkRange(shop.spinsPer1000Yen, limits::leastSpinsPer1000Yen, limits::mostSpinsPer1000Yen,
               "shop.spinsPer1000Yen");
    checkRange(shop.ownBallShare, 0, 1, "shop.ownBallShare");
    if (shop.playEnd == PlayEnd::atLossLimit)
        checkRange(shop.lossLimitYen, 1, limits::mostLossLimitYen, "shop.lossLimitYen");
    if (shop.wholeBallsPer1000Yen != 0) {
        const double balls = shop.wholeBallsPer1000Yen;
        const double most = 1000 / limits::leastBuyPrice;
        if (!(balls >= 1 && balls <= most && balls == std::floor(balls)))
            refuse("shop.wholeBallsPer1000Yen",
                   numberShown(balls) + " is not a whole number from 1 to " + numberShown(most));
    }
}

// The sum of two numbers known by their logs.
double logSum(double a, double b) {
    if (a < b)
        std::swap(a, b);
    if (b == never || a == HUGE_VAL)
        return a;
    return a + std::log1p(std::exp(b - a));
}

// How a state's spins go, apart from the 遊タイム: each spin hits with `hit`, and leaves by
// an event with `leaving`; with `step` = their sum the stay goes on otherwise.
struct SpinChances {
    double hit = 0;
    double leaving = 0;
    double step = 0;
    double selfShare = 0;  // of the hits, those that lead back to the state
    double otherShare = 0; // and those that lead elsewhere, summed on their own
};

SpinChances spinChances(const MachineState& state, int index) {
    SpinChances chances;
    chances.hit = state.hitChance();
    for (const SpinEvent& event : state.events)
        if (event.next != index)
            chances.leaving += event.chance;
    chances.step = chances.hit + chances.leaving;
    for (const StateHit& hit : state.hits)
        (hit.next == index ? chances.selfShare : chances.otherShare) += hit.share;
    return chances;
}

bool endReached(const MachineState& state, const SpinChances& chances) {
    switch (state.end) {
    case StateEnd::never:
        return false;
    case StateEnd::afterSpins:
        return chances.step < 1;
    case StateEnd::afterHits:
        return chances.selfShare > 0;
    }
    return false;
}

// Whether a stay in `state` can come to the 遊タイム: its spins count and some of them miss.
bool comesToYuTime(const StateMachine& machine, const MachineState& state) {
    return machine.countsTowardsYuTime(state) && state.hitChance() < 1;
}

class Structure {
public:
    explicit Structure(const StateMachine& machine)
        : machine_(machine)
        , n_(machine.states.size())
        , next_(n_) {
        for (std::size_t s = 0; s < n_; ++s) {
            const MachineState& state = machine.states[s];
            const SpinChances chances = spinChances(state, static_cast<int>(s));
            for (const StateHit& hit : state.hits)
                next_[s].push_back(hit.next);
            for (const SpinEvent& event : state.events)
                next_[s].push_back(event.next);
            if (endReached(state, chances))
                next_[s].push_back(state.endsIn);
            if (comesToYuTime(machine, state))
                next_[s].push_back(machine.yuTime->state);
        }
    }

    void check() const {
        const std::vector<bool> reached = reachedFromNormal();
        for (std::size_t s = 0; s < n_; ++s)
            if (!reached[s])
                refuse(indexed("states", s), shownName(s) + " is never reached from normal play");
        for (std::size_t s = 1; s < n_; ++s)
            if (std::all_of(next_[s].begin(), next_[s].end(),
                            [&](int next) { return static_cast<std::size_t>(next) == s; }))
                refuse(indexed("states", s),
                       shownName(s) + " is never left: it does not end, and every hit and event "
                                      "leads back to it");
        const std::vector<bool> back = backToNormal();
        for (std::size_t s = 0; s < n_; ++s)
            if (!back[s])
                refuse(indexed("states", s),
                       "from " + shownName(s) + " the machine never comes back to normal play");
    }

private:
    std::string shownName(std::size_t s) const { return textShown(machine_.states[s].name); }

    std::vector<bool> reachedFromNormal() const {
        std::vector<bool> reached(n_, false);
        std::vector<std::size_t> open{0};
        reached[0] = true;
        while (!open.empty()) {
            const std::size_t from = open.back();
            open.pop_back();
            for (const int next : next_[from]) {
                const auto to = static_cast<std::size_t>(next);
                if (!reached[to]) {
                    reached[to] = true;
                    open.push_back(to);
                }
            }
        }
        return reached;
    }

    // The states from which a state without the support can be reached.
    std::vector<bool> backToNormal() const {
        std::vector<bool> back(n_, false);
        for (std::size_t s = 0; s < n_; ++s)
            back[s] = !machine_.states[s].support;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t s = 0; s < n_; ++s)
                if (!back[s] && std::any_of(next_[s].begin(), next_[s].end(), [&](int next) {
                        return back[static_cast<std::size_t>(next)];
                    })) {
                    back[s] = true;
                    grew = true;
                }
        }
        return back;
    }

    const StateMachine& machine_;
    std::size_t n_;
    std::vector<std::vector<int>> next_;
};

// One stay in a state with the support on, in logs: the chance of each way it ends (to each
// state, the state itself left out), and the hits and spins it holds on average. The chance to
// end is reckoned as such, never as one less the chance to go on, which would round to 0.
struct LogStay {
    std::vector<double> to;
    std::array<double, 2> measures{}; // hits, spins
};

// Within a chain the 遊タイム's count starts at the hit that began the stay; where it comes
// before the stay's end, the stay ends in the 遊タイム instead. The 遊タイム itself is not cut.
struct StayEnd {
    StateEnd end = StateEnd::never;
    std::int64_t after = 0;
    int in = 0;
};

StayEnd stayEndOf(const StateMachine& machine, std::size_t index) {
    const MachineState& state = machine.states[index];
    const StayEnd own{state.end, state.endsAfter, state.endsIn};
    if (!comesToYuTime(machine, state) ||
        static_cast<std::size_t>(machine.yuTime->state) == index ||
        state.end == StateEnd::afterHits ||
        (state.end == StateEnd::afterSpins && state.endsAfter < machine.yuTime->after))
        return own;
    return {StateEnd::afterSpins, machine.yuTime->after, machine.yuTime->state};
}

LogStay logStayOf(const StateMachine& machine, std::size_t at) {
    const MachineState& state = machine.states[at];
    const int index = static_cast<int>(at);
    const StayEnd end = stayEndOf(machine, at);
    const SpinChances chances = spinChances(state, index);
    LogStay stay;
    stay.to.assign(machine.states.size(), never);
    const double logStep = std::log(chances.step);
    // The log of the steps (spins that hit or leave by an event) a stay holds on average.
    double logSteps = 0;
    double logEnd = never;
    const auto count = static_cast<double>(end.after);
    switch (end.end) {
    case StateEnd::never:
        break;
    case StateEnd::afterSpins: {
        logEnd = count * std::log1p(-chances.step);
        logSteps = logEnd == never ? 0.0 : std::log(-std::expm1(logEnd));
        break;
    }
    case StateEnd::afterHits: {
        const double stepEnds = (chances.leaving + chances.hit * chances.otherShare) / chances.step;
        if (stepEnds == 0) {
            logEnd = 0;
            logSteps = std::log(count);
        } else {
            logEnd = count * std::log1p(-stepEnds);
            logSteps = (logEnd == never ? 0.0 : std::log(-std::expm1(logEnd))) - std::log(stepEnds);
        }
        break;
    }
    }
    const auto add = [&](int next, double logChance) {
        if (next != index)
            stay.to[static_cast<std::size_t>(next)] =
                logSum(stay.to[static_cast<std::size_t>(next)], logChance);
    };
    if (end.end != StateEnd::never)
        add(end.in, logEnd);
    const double logHit = std::log(chances.hit) - logStep;
    for (const StateHit& hit : state.hits)
        if (end.end != StateEnd::afterHits || hit.next != index)
            add(hit.next, logHit + std::log(hit.share) + logSteps);
    for (const SpinEvent& event : state.events)
        add(event.next, std::log(event.chance) - logStep + logSteps);
    stay.measures = {logHit + logSteps, logSteps - logStep};
    return stay;
}

// The hits and spins still to come in a chain from entering each state with the support on,
// in logs, by eliminating the states one by one with every difference kept a sum (the
// Grassmann-Taksar-Heyman way): a chain that ends once in e^-355 stays keeps its length.
std::vector<std::array<double, 2>> logChainMeasures(const StateMachine& machine,
                                                    const std::vector<std::size_t>& chain) {
    const std::size_t n = machine.states.size();
    const std::size_t m = chain.size();
    std::vector<std::vector<double>> to(m, std::vector<double>(m, never));
    std::vector<double> out(m, never);
    std::vector<std::array<double, 2>> rest(m);
    for (std::size_t i = 0; i < m; ++i) {
        const LogStay stay = logStayOf(machine, chain[i]);
        for (std::size_t s = 0; s < n; ++s)
            if (!machine.states[s].support)
                out[i] = logSum(out[i], stay.to[s]);
        for (std::size_t j = 0; j < m; ++j)
            if (j != i)
                to[i][j] = stay.to[chain[j]];
        rest[i] = stay.measures;
    }
    std::vector<double> leave(m, never);
    std::vector<bool> endless(m, false);
    for (std::size_t k = 0; k < m; ++k) {
        leave[k] = out[k];
        for (std::size_t j = k + 1; j < m; ++j)
            leave[k] = logSum(leave[k], to[k][j]);
        if (leave[k] == never)
            endless[k] = true;
        for (std::size_t i = k + 1; i < m; ++i) {
            const double via = to[i][k];
            if (via == never)
                continue;
            if (endless[k]) {
                rest[i] = {HUGE_VAL, HUGE_VAL};
                continue;
            }
            const double share = via - leave[k];
            for (std::size_t j = k + 1; j < m; ++j)
                if (j != i && to[k][j] != never)
                    to[i][j] = logSum(to[i][j], share + to[k][j]);
            if (out[k] != never)
                out[i] = logSum(out[i], share + out[k]);
            for (std::size_t r = 0; r < 2; ++r)
                rest[i][r] = logSum(rest[i][r], share + rest[k][r]);
        }
    }
    std::vector<std::array<double, 2>> measures(m);
    for (std::size_t k = m; k-- > 0;) {
        for (std::size_t r = 0; r < 2; ++r) {
            if (endless[k]) {
                measures[k][r] = HUGE_VAL;
                continue;
            }
            double sum = rest[k][r];
            for (std::size_t j = k + 1; j < m; ++j)
                if (to[k][j] != never)
                    sum = logSum(sum, to[k][j] + measures[j][r]);
            measures[k][r] = sum - leave[k];
        }
    }
    return measures;
}

// A mean known by its log, to three digits where it is too long to give whole.
std::string meanShown(double logMean) {
    if (logMean < std::log(1e15))
        return std::to_string(std::llround(std::exp(logMean)));
    const double log10Mean = logMean / std::log(10.0);
    double exponent = std::floor(log10Mean);
    double mantissa = std::pow(10.0, log10Mean - exponent);
    if (mantissa >= 9.995) {
        mantissa /= 10;
        ++exponent;
    }
    std::array<char, 16> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), mantissa, std::chars_format::fixed, 2)
            .ptr;
    return std::string(text.data(), end) + "e+" + std::to_string(static_cast<int>(exponent));
}

void checkChains(const StateMachine& machine) {
    std::vector<std::size_t> chain;
    for (std::size_t s = 0; s < machine.states.size(); ++s)
        if (machine.states[s].support)
            chain.push_back(s);
    const std::vector<std::array<double, 2>> measures = logChainMeasures(machine, chain);
    const std::array<double, 2> most{limits::mostMeanChainHits, limits::mostMeanChainSpins};
    const std::array<const char*, 2> units{" hits", " spins"};
    for (std::size_t r = 0; r < 2; ++r) {
        // The states a chain passes through have means alike to the last digits: the first
        // of them is named.
        double logMost = never;
        for (const std::array<double, 2>& measure : measures)
            logMost = std::max(logMost, measure[r]);
        std::size_t longest = 0;
        while (longest + 1 < chain.size() && measures[longest][r] < logMost - 1e-9)
            ++longest;
        if (chain.empty() || measures[longest][r] <= std::log(most[r]))
            continue;
        const std::size_t s = chain[longest];
        const std::string start = "a chain that enters " + textShown(machine.states[s].name);
        if (!std::isfinite(measures[longest][r]))
            refuse(indexed("states", s), start + " never ends");
        refuse(indexed("states", s), start + " lasts " + meanShown(measures[longest][r]) +
                                         units[r] + " more on average; at most " +
                                         numberShown(most[r]) + " can be played");
    }
}

void checkMachine(const StateMachine& machine, const ShopTerms& shop) {
    checkName(machine.name, "name");
    checkName(machine.englishName, "englishName");
    checkWhole(machine.normalSpinsPerHour, 1, limits::mostSpinsPerHour, "normalSpinsPerHour");
    checkWhole(machine.supportSpinsPerHour, 1, limits::mostSpinsPerHour, "supportSpinsPerHour");
    const std::size_t states = machine.states.size();
    checkCount(states, 1, limits::states, "states", "states");
    for (std::size_t i = 0; i < states; ++i)
        checkState(machine.states[i], i, states);
    if (machine.yuTime) {
        checkWhole(machine.yuTime->after, 1, limits::count, "yuTime.after");
        if (states < 2)
            refuse("yuTime.state", "the machine has no state but normal play to enter");
        checkIndex(machine.yuTime->state, 1, states, "yuTime.state");
    }
    checkShop(shop);
    Structure(machine).check();
    checkChains(machine);
}

// The length of the UTF-8 sequence `text` starts with, or 0 where it is not well formed.
std::size_t sequenceLength(std::string_view text, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < least || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

} // namespace

std::string MachineFault::message() const {
    return field.empty() ? problem : field + ": " + problem;
}

std::optional<MachineFault> findMachineFault(const StateMachine& machine, const ShopTerms& shop) {
    try {
        checkMachine(machine, shop);
    } catch (const Refusal& refusal) {
        return refusal.fault;
    }
    return std::nullopt;
}

std::string numberShown(double value) {
    constexpr std::size_t plainBytes = 21;
    std::array<char, 512> text{};
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
    if (static_cast<std::size_t>(end - text.data()) > plainBytes)
        end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return textShown(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

std::string textShown(std::string_view text) {
    if (text.size() <= shownBytes)
        return std::string(text);
    std::size_t cut = shownBytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::optional<std::string> nameProblem(std::string_view name) {
    if (name.empty() || name.size() > limits::nameBytes)
        return "is not a text of 1 to " + std::to_string(limits::nameBytes) + " bytes";
    for (std::size_t i = 0; i < name.size();) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceLength(name.substr(i), codePoint);
        if (length == 0)
            return "is not UTF-8 text";
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
            return "holds a control character";
        i += length;
    }
    return std::nullopt;
}

} // namespace quilbo
