#include "analysis/model/tablemachine.h"

#include <limits>

#include "analysis/model/drawoutcomes.h"
#include "analysis/model/machine.h"
#include "engine/spin.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

double oddsOf(const DrawOutcomes& draw) {
    return draw.hitNumbers() > 0 ? static_cast<double>(draw.range) / draw.hitNumbers()
                                 : std::numeric_limits<double>::infinity();
}

// A price the options hold as a single, taken as the decimal the user gave: 2.3, not the
// single's 2.2999999523...
double decimalOf(float value) {
    return numberTextValue(formatNumber(value)).value_or(static_cast<double>(value));
}

std::vector<HitRow> evenTable(const DrawOutcomes& draw, double payout) {
    const double kakuhenShare = draw.hitNumbers() > 0 ? draw.kakuhenShareOfHits() : 0.5;
    return {{kakuhenShare, payout, MachineMode::kakuhen, 0},
            {1.0 - kakuhenShare, payout, MachineMode::normal, 0}};
}

} // namespace

bool hasFixedLength(MachineMode mode) {
    return mode == MachineMode::st || mode == MachineMode::jitan;
}

double TableMachine::yenPerNormalBall(double sellPrice, double ownBallShare) const {
    return (1.0 - ownBallShare) * static_cast<double>(purchaseYen) / ballsPer1000Yen +
           ownBallShare * sellPrice;
}

TableMachine tableMachineFor(const SettingsRecord& settings) {
    const Machine machine = machineFor(settings);
    TableMachine table;
    table.name = "options";
    table.normalOdds = oddsOf(machine.normalDraw);
    table.supportOdds = oddsOf(machine.kakuhenDraw);
    const auto payout = static_cast<double>(machine.payout);
    table.normalTable = evenTable(machine.normalDraw, payout);
    table.supportTable = evenTable(machine.kakuhenDraw, payout);
    table.ballsPer1000Yen = static_cast<double>(machine.ballsPerPurchase);
    table.normalBallsPerSpin = static_cast<double>(machine.normalCost);
    table.supportBallsPerSpin = static_cast<double>(machine.kakuhenCost);
    table.normalSpinsPerHour = settings.spinsPerHour;
    table.supportSpinsPerHour = settings.spinsPerHour;
    table.shop = {decimalOf(settings.buyPrice), decimalOf(settings.sellPrice), 0.0};
    return table;
}

} // namespace quilbo
