#include "analysis/cli/machinejson.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/cli/jsonvalues.h"
#include "analysis/machinefile/machinefile.h"

namespace quilbo {

namespace {

// Indexed by the numeric value of a mode, so the order has to match the enumeration behind
// `stay.mode` and the four-slot arrays that `byMode` walks.
constexpr const char* modeKeys[] = {"normal", "kakuhen", "st", "jitan"};

Json optionalNumber(const std::optional<double>& value) {
    return value ? real(*value) : Json(nullptr);
}

Json estimate(const Estimate& value) {
    if (!value.known())
        return nullptr;
    return {{"value", real(value.value)}, {"standardError", real(value.standardError)}};
}

// `show` converts one slot: `number` for the exact chances, `estimate` for the simulated rates.
// Both reports thereby get the same four keys in the same order.
template <class Value, class Show>
Json byMode(const std::array<Value, 4>& values, const Show& show) {
    Json json;
    for (std::size_t mode = 0; mode < values.size(); ++mode)
        json[modeKeys[mode]] = show(values[mode]);
    return json;
}

Json exactJson(const MachineAnalysis& analysis) {
    const TableExactModel& exact = analysis.exact;
    Json json;
    json["exists"] = exact.exists;
    json["hitRateByMode"] =
        byMode(exact.hitChanceByMode, [](double chance) { return real(chance); });
    Json stays = Json::array();
    for (const FixedStayChance& stay : exact.fixedStays)
        stays.push_back({{"mode", modeKeys[static_cast<std::size_t>(stay.mode)]},
                         {"spins", stay.spins},
                         {"yuTime", stay.yuTime},
                         {"hitChance", real(stay.hitChance)}});
    json["fixedStays"] = stays;
    json["yuTimeReached"] = optionalNumber(exact.yuTimeReached);
    Json lengths = Json::array();
    for (std::size_t length = 1; length < exact.chain.lengthShare.size(); ++length)
        lengths.push_back(real(exact.chain.lengthShare[length]));
    json["chain"] = {{"meanLength", real(exact.chain.meanLength)},
                     {"netBalls", real(exact.chain.netBalls)},
                     {"lengthShare", lengths}};
    const MachineCycle& cycle = exact.cycle;
    json["cycle"] = {{"normalSpins", real(cycle.normalSpins)},
                     {"supportSpins", real(cycle.supportSpins)},
                     {"hits", real(cycle.hits)},
                     {"firstHits", real(cycle.firstHits)},
                     {"balls", real(cycle.balls)},
                     {"hours", real(cycle.hours)}};
    json["ballsPerSpin"] = real(exact.ballsPerSpin);
    json["spinsPerHour"] = real(exact.spinsPerHour);
    json["breakEven"] = {{"ownBalls", optionalNumber(exact.ownBallBreakEven)},
                         {"cash", optionalNumber(exact.cashBreakEven)},
                         {"mixed", optionalNumber(exact.mixedBreakEven)}};
    json["yenPerSpin"] = real(exact.yenPerSpin);
    json["yenPerHour"] = real(exact.yenPerHour);
    Json border = Json::array();
    const double buyPrice = analysis.machine.shop.buyPrice;
    for (std::size_t rate = 0; rate < borderBallsPer100YenAt4Yen.size(); ++rate)
        for (const double share : borderOwnBallShares) {
            const double sellPrice = borderSellPrices(buyPrice)[rate];
            border.push_back(
                {{"ballsPer100Yen", borderBallsPer100Yen(buyPrice)[rate]},
                 {"sellPrice", sellPrice},
                 {"ownBallShare", share},
                 {"spinsPer1000Yen",
                  optionalNumber(breakEven(analysis.machine, exact.cycle, sellPrice, share))}});
        }
    json["border"] = border;
    Json byStart = Json::array();
    for (const StartSpinValue& value : exact.byStartSpin.rows)
        byStart.push_back({{"startSpins", value.startSpins}, {"yen", real(value.yen)}});
    const std::optional<std::int64_t>& breakEvenStart = exact.byStartSpin.breakEven;
    json["valueByStartSpin"] = {
        {"rows", byStart}, {"breakEven", breakEvenStart ? Json(*breakEvenStart) : Json(nullptr)}};
    return json;
}

Json simulatedJson(const TableFigures& simulated) {
    Json json;
    json["hitRateByMode"] = byMode(simulated.hitRateByMode, estimate);
    Json stays = Json::array();
    for (const Estimate& stay : simulated.fixedStayHitChance)
        stays.push_back(estimate(stay));
    json["fixedStays"] = stays;
    json["yuTimeReached"] = estimate(simulated.yuTimeReached);
    Json lengths = Json::array();
    for (std::size_t length = 1; length < simulated.chainLengthShare.size(); ++length)
        lengths.push_back(estimate(simulated.chainLengthShare[length]));
    json["chainLengthShare"] = lengths;
    json["meanChainLength"] = estimate(simulated.meanChainLength);
    json["netBallsPerFirstHit"] = estimate(simulated.netBallsPerFirstHit);
    json["hitsPerFirstHit"] = estimate(simulated.hitsPerFirstHit);
    json["spinsPerFirstHit"] = estimate(simulated.spinsPerFirstHit);
    json["ballsPerSpin"] = estimate(simulated.ballsPerSpin);
    json["spinsPerHour"] = estimate(simulated.spinsPerHour);
    json["yenPerSpin"] = estimate(simulated.yenPerSpin);
    json["yenPerHour"] = estimate(simulated.yenPerHour);
    Json percentiles = Json::array();
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        percentiles.push_back(
            {{"percent", balancePercentiles[i]}, {"yen", real(simulated.playYenPercentiles[i])}});
    json["play"] = {{"meanHours", real(simulated.meanPlayHours)},
                    {"meanYen", estimate(simulated.meanPlayYen)},
                    {"yenDeviation", real(simulated.playYenDeviation)},
                    {"winRate", estimate(simulated.winRate)},
                    {"percentiles", percentiles}};
    return json;
}

} // namespace

std::string machinesJsonReport(const std::vector<MachineAnalysis>& machines,
                               const ComparisonRun& run) {
    Json report;
    report["schema"] = machinesReportSchema;
    report["run"] = {{"plays", run.plays},
                     {"hours", run.hours},
                     {"seed", run.seed},
                     {"threads", run.threads},
                     {"seconds", run.seconds},
                     {"complete", std::all_of(machines.begin(), machines.end(), [&](const auto& m) {
                          return m.simulated.plays == run.plays;
                      })}};
    Json list = Json::array();
    for (const MachineAnalysis& analysis : machines)
        list.push_back({{"machine", Json::parse(machineFileText(analysis.machine))},
                        {"playsDone", analysis.simulated.plays},
                        {"exact", exactJson(analysis)},
                        {"simulated", simulatedJson(analysis.simulated)}});
    report["machines"] = list;
    return jsonText(report);
}

} // namespace quilbo
