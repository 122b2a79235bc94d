#include "analysis/model/machine.h"

namespace quilbo {

Machine machineFor(const SettingsRecord& settings) {
    Machine machine;
    static_cast<MoneyRules&>(machine) = moneyRulesFor(settings);
    machine.normalOdds = settings.normalOdds;
    machine.kakuhenOdds = settings.kakuhenOdds;
    machine.normalDraw = drawOutcomes(settings.normalOdds);
    machine.kakuhenDraw = drawOutcomes(settings.kakuhenOdds);
    return machine;
}

} // namespace quilbo
