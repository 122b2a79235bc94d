/*
 * Turns finished machine analyses into one JSON document. The report function writes the run's
 * parameters, then for each machine its definition, exact figures and simulated figures, the last
 * two built by a helper each. Small converters underneath decide how a plain number, an optional
 * one and an estimate appear, and turn what has no value into null. Objects keep the order in
 * which keys are added, so the order of the statements here is the order in the output.
 */
#include "analysis/cli/machinejson.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "analysis/machinefile/machinefile.h"

namespace quilbo {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the numeric value of a mode, so the order has to match the enumeration behind
// `stay.mode` and the four-slot arrays that `byMode` walks.
constexpr const char* modeKeys[] = {"normal", "kakuhen", "st", "jitan"};

// JSON has no notation for infinity or not-a-number, so both become null.
Json number(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

Json optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : Json(nullptr);
}

// An unknown estimate is null as a whole, not an object of nulls. A known one can still have a
// null `standardError` when only its error is not finite.
Json estimate(const Estimate& value) {
    if (!value.known())
        return nullptr;
    return {{"value", number(value.value)}, {"standardError", number(value.standardError)}};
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
    json["hitRateByMode"] = byMode(exact.hitChanceByMode, number);
    Json stays = Json::array();
    for (const FixedStayChance& stay : exact.fixedStays)
        stays.push_back({{"mode", modeKeys[static_cast<std::size_t>(stay.mode)]},
                         {"spins", stay.spins},
                         {"yuTime", stay.yuTime},
                         {"hitChance", number(stay.hitChance)}});
    json["fixedStays"] = stays;
    json["yuTimeReached"] = optionalNumber(exact.yuTimeReached);
    Json lengths = Json::array();
    // Slot 0 is left out, so the JSON array starts at length 1: its element 0 is the share of
    // length 1, element 1 that of length 2. An empty source gives an empty array.
    for (std::size_t length = 1; length < exact.chain.lengthShare.size(); ++length)
        lengths.push_back(number(exact.chain.lengthShare[length]));
    json["chain"] = {{"meanLength", number(exact.chain.meanLength)},
                     {"netBalls", number(exact.chain.netBalls)},
                     {"lengthShare", lengths}};
    const MachineCycle& cycle = exact.cycle;
    json["cycle"] = {{"normalSpins", number(cycle.normalSpins)},
                     {"supportSpins", number(cycle.supportSpins)},
                     {"hits", number(cycle.hits)},
                     {"firstHits", number(cycle.firstHits)},
                     {"balls", number(cycle.balls)},
                     {"hours", number(cycle.hours)}};
    json["ballsPerSpin"] = number(exact.ballsPerSpin);
    json["spinsPerHour"] = number(exact.spinsPerHour);
    json["breakEven"] = {{"ownBalls", optionalNumber(exact.ownBallBreakEven)},
                         {"cash", optionalNumber(exact.cashBreakEven)},
                         {"mixed", optionalNumber(exact.mixedBreakEven)}};
    json["yenPerSpin"] = number(exact.yenPerSpin);
    json["yenPerHour"] = number(exact.yenPerHour);
    Json border = Json::array();
    // The break-even is worked out here for each pair of sell price and own-ball share, from the
    // machine and its exact cycle. The price is the outer loop, so entries with the same price
    // stand together; a pair without a break-even keeps its entry, with null for the spins.
    for (const double sellPrice : borderSellPrices)
        for (const double share : borderOwnBallShares)
            border.push_back(
                {{"sellPrice", sellPrice},
                 {"ownBallShare", share},
                 {"spinsPer1000Yen",
                  optionalNumber(breakEven(analysis.machine, exact.cycle, sellPrice, share))}});
    json["border"] = border;
    return json;
}

Json simulatedJson(const TableFigures& simulated) {
    Json json;
    json["hitRateByMode"] = byMode(simulated.hitRateByMode, estimate);
    Json stays = Json::array();
    // These entries hold the estimate alone, without the mode, spins and `yuTime` that the exact
    // list gives for its stays.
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
    // `balancePercentiles` and `playYenPercentiles` run in parallel: the amount at index i belongs
    // to the percentage at index i.
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        percentiles.push_back(
            {{"percent", balancePercentiles[i]}, {"yen", number(simulated.playYenPercentiles[i])}});
    json["play"] = {{"meanHours", number(simulated.meanPlayHours)},
                    {"meanYen", estimate(simulated.meanPlayYen)},
                    {"yenDeviation", number(simulated.playYenDeviation)},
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
                     {"seconds", run.seconds}};
    Json list = Json::array();
    for (const MachineAnalysis& analysis : machines)
        list.push_back({{"machine", Json::parse(machineFileText(analysis.machine))},
                        {"exact", exactJson(analysis)},
                        {"simulated", simulatedJson(analysis.simulated)}});
    report["machines"] = list;
    return report.dump(2) + "\n";
}

} // namespace quilbo
