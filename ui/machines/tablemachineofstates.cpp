#include "ui/machines/tablemachineofstates.h"

#include "analysis/statemachineof.h"

namespace quilbo {

namespace {

struct Mode {
    MachineMode mode = MachineMode::normal;
    std::int64_t spins = 0;
};

std::optional<Mode> modeOf(const StateMachine& machine, int index) {
    const MachineState& state = machine.states[static_cast<std::size_t>(index)];
    if (index == 0)
        return Mode{};
    if (!state.support || state.end == StateEnd::afterHits ||
        (machine.yuTime && machine.yuTime->state == index))
        return std::nullopt;
    if (state.end == StateEnd::never)
        return Mode{MachineMode::kakuhen, 0};
    const bool normalOdds = state.odds == machine.states.front().odds;
    return Mode{normalOdds ? MachineMode::jitan : MachineMode::st, state.endsAfter};
}

std::optional<std::vector<HitRow>> rowsOf(const StateMachine& machine, const MachineState& state) {
    std::vector<HitRow> rows;
    for (const StateHit& hit : state.hits) {
        const std::optional<Mode> next = modeOf(machine, hit.next);
        if (!next)
            return std::nullopt;
        rows.push_back({hit.share, hit.balls, next->mode, next->spins});
    }
    return rows;
}

} // namespace

std::optional<TableMachine> tableMachineOf(const MachineDocument& document) {
    const StateMachine& machine = document.machine;
    const ShopTerms& shop = document.shop;
    if (machine.states.empty() || shop.playEnd != PlayEnd::afterHours)
        return std::nullopt;
    TableMachine table;
    table.name = machine.name;
    table.normalOdds = machine.states.front().odds;
    table.supportOdds = table.normalOdds;
    const MachineState* support = nullptr;
    for (std::size_t s = 1; s < machine.states.size(); ++s) {
        const MachineState& state = machine.states[s];
        if (!support && state.support)
            support = &state;
        if (const std::optional<Mode> mode = modeOf(machine, static_cast<int>(s));
            mode && mode->mode != MachineMode::jitan)
            table.supportOdds = state.odds;
    }
    std::optional<std::vector<HitRow>> normalRows = rowsOf(machine, machine.states.front());
    if (!normalRows)
        return std::nullopt;
    table.normalTable = std::move(*normalRows);
    if (support) {
        std::optional<std::vector<HitRow>> supportRows = rowsOf(machine, *support);
        if (!supportRows)
            return std::nullopt;
        table.supportTable = std::move(*supportRows);
        table.supportBallsPerSpin = support->ballsPerSpin;
    }
    table.ballsPer1000Yen = shop.ballsPer1000Yen();
    table.normalBallsPerSpin = shop.ballsPerNormalSpin();
    table.normalSpinsPerHour = machine.normalSpinsPerHour;
    table.supportSpinsPerHour = machine.supportSpinsPerHour;
    if (machine.yuTime)
        table.yuTime =
            YuTime{machine.yuTime->after,
                   machine.states[static_cast<std::size_t>(machine.yuTime->state)].endsAfter,
                   machine.yuTime->countsSupportSpins};
    table.shop = {shop.buyPrice, shop.sellPrice, shop.ownBallShare};
    // Whatever the guess above, the table machine stands for this one only if it makes the
    // same states again.
    MachineDocument again{stateMachineOf(table), shopTermsOf(table)};
    if (again.machine.states.size() != machine.states.size())
        return std::nullopt;
    again.machine.name = machine.name;
    again.machine.englishName = machine.englishName;
    for (std::size_t s = 0; s < machine.states.size(); ++s) {
        again.machine.states[s].name = machine.states[s].name;
        again.machine.states[s].englishName = machine.states[s].englishName;
    }
    if (stateMachineFileText(again) != stateMachineFileText(document))
        return std::nullopt;
    return table;
}

} // namespace quilbo
