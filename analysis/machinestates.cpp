#include "analysis/machinestates.h"

#include <algorithm>

namespace quilbo {

namespace {

class GraphBuilder {
public:
    explicit GraphBuilder(const TableMachine& machine)
        : machine_(machine) {
        MachineState normal = stay(MachineMode::normal, 0);
        MachineState kakuhen = stay(MachineMode::kakuhen, 0);
        graph_.states = {normal, kakuhen};
        if (machine.yuTime) {
            graph_.states[normalState].limit = machine.yuTime->after;
            MachineState yuTime = stay(MachineMode::jitan, machine.yuTime->spins);
            yuTime.yuTime = true;
            graph_.states[normalState].expired = static_cast<int>(graph_.states.size());
            graph_.states.push_back(yuTime);
        }
        graph_.normalHits = outcomes(machine.normalTable);
        graph_.supportHits = outcomes(machine.supportTable);
    }

    StateGraph graph() && { return std::move(graph_); }

private:
    MachineState stay(MachineMode mode, std::int64_t spins) const {
        MachineState state;
        state.mode = mode;
        state.limit = spins;
        const bool normalOdds = mode == MachineMode::normal || mode == MachineMode::jitan;
        state.hitChance = normalOdds ? machine_.normalHitChance() : machine_.supportHitChance();
        state.supportTable = mode != MachineMode::normal;
        state.expired = normalState;
        state.ballsPerSpin =
            state.supportOn() ? machine_.supportBallsPerSpin : machine_.normalBallsPerSpin;
        state.spinsPerHour =
            state.supportOn() ? machine_.supportSpinsPerHour : machine_.normalSpinsPerHour;
        return state;
    }

    int stateOf(MachineMode mode, std::int64_t spins) {
        if (mode == MachineMode::normal)
            return normalState;
        if (mode == MachineMode::kakuhen)
            return kakuhenState;
        const auto found = std::find_if(
            graph_.states.begin(), graph_.states.end(), [&](const MachineState& state) {
                return !state.yuTime && state.mode == mode && state.limit == spins;
            });
        if (found != graph_.states.end())
            return static_cast<int>(found - graph_.states.begin());
        graph_.states.push_back(stay(mode, spins));
        return static_cast<int>(graph_.states.size()) - 1;
    }

    std::vector<HitOutcome> outcomes(const std::vector<HitRow>& table) {
        std::vector<HitOutcome> result;
        for (const HitRow& row : table)
            result.push_back({row.share, row.balls, stateOf(row.next, row.spins)});
        return result;
    }

    const TableMachine& machine_;
    StateGraph graph_;
};

} // namespace

StateGraph stateGraph(const TableMachine& machine) {
    return GraphBuilder(machine).graph();
}

} // namespace quilbo
