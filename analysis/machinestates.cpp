#include "analysis/machinestates.h"

#include <algorithm>

namespace quilbo {

namespace {

class GraphBuilder {
public:
    explicit GraphBuilder(const TableMachine& machine)
        : machine_(machine) {
        graph_.states = {stay(MachineMode::normal, 0), stay(MachineMode::kakuhen, 0)};
        if (machine.yuTime) {
            graph_.states[normalState].limit = machine.yuTime->after;
            yuTimeState_ = static_cast<int>(graph_.states.size());
            graph_.states[normalState].expired = yuTimeState_;
            ModeStay yuTime = stay(MachineMode::jitan, machine.yuTime->spins);
            yuTime.yuTime = true;
            yuTime.expired = yuTimeState_ + 1;
            graph_.states.push_back(yuTime);
            graph_.states.push_back(stay(MachineMode::normal, 0));
        }
        graph_.normalHits = outcomes(machine.normalTable);
        graph_.supportHits = outcomes(machine.supportTable);
    }

    StateGraph graph() && { return std::move(graph_); }

private:
    ModeStay stay(MachineMode mode, std::int64_t spins) const {
        ModeStay state;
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

    int stateOf(MachineMode mode, std::int64_t spins, int expired) {
        const auto found =
            std::find_if(graph_.states.begin(), graph_.states.end(), [&](const ModeStay& state) {
                return !state.yuTime && state.mode == mode && state.limit == spins &&
                       state.expired == expired;
            });
        if (found != graph_.states.end())
            return static_cast<int>(found - graph_.states.begin());
        ModeStay state = stay(mode, spins);
        state.expired = expired;
        graph_.states.push_back(state);
        return static_cast<int>(graph_.states.size()) - 1;
    }

    // A `jitan` whose spins count towards the 遊タイム leaves a `normal` run of the rest, or
    // gives way to the 遊タイム where the count reaches it first.
    int jitanOf(std::int64_t spins) {
        if (!machine_.yuTime || !machine_.yuTime->countsJitan)
            return stateOf(MachineMode::jitan, spins, normalState);
        const std::int64_t after = machine_.yuTime->after;
        if (spins >= after)
            return stateOf(MachineMode::jitan, after, yuTimeState_);
        return stateOf(MachineMode::jitan, spins,
                       stateOf(MachineMode::normal, after - spins, yuTimeState_));
    }

    int stateOf(MachineMode mode, std::int64_t spins) {
        switch (mode) {
        case MachineMode::normal:
            return normalState;
        case MachineMode::kakuhen:
            return kakuhenState;
        case MachineMode::st:
            return stateOf(mode, spins, normalState);
        case MachineMode::jitan:
            return jitanOf(spins);
        }
        return normalState;
    }

    std::vector<HitOutcome> outcomes(const std::vector<HitRow>& table) {
        std::vector<HitOutcome> result;
        result.reserve(table.size());
        for (const HitRow& row : table)
            result.push_back({row.share, row.balls, stateOf(row.next, row.spins)});
        return result;
    }

    const TableMachine& machine_;
    StateGraph graph_;
    int yuTimeState_ = normalState;
};

} // namespace

StateGraph stateGraph(const TableMachine& machine) {
    return GraphBuilder(machine).graph();
}

} // namespace quilbo
