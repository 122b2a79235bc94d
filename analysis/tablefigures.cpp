#include "analysis/tablefigures.h"

#include <cstddef>
#include <utility>

namespace quilbo {

TableFigures tableFigures(RunOfPlays run, const TableExactModel& model, int threads) {
    TableFigures figures;
    const auto& cycles = run.cycles;
    for (std::size_t mode = 0; mode < 4; ++mode)
        figures.hitRateByMode[mode] =
            cycleRatio(cycles, static_cast<CycleValue>(normalModeHits + mode),
                       static_cast<CycleValue>(normalModeSpins + mode));
    const MachineEvents& events = run.events;
    for (const FixedStayChance& stay : model.fixedStays) {
        const auto state = static_cast<std::size_t>(stay.state);
        figures.fixedStayHitChance.push_back(shareOf(events.hits[state], events.entries[state]));
    }
    const std::size_t states = events.entries.size();
    static_cast<RunFigures&>(figures) = runFigures(std::move(run), states, threads);
    return figures;
}

} // namespace quilbo
