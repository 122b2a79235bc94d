#include "analysis/report/reportjson.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/report/jsonvalues.h"

namespace quilbo {

namespace {

Json optionalNumber(const std::optional<double>& value) {
    return value ? real(*value) : Json(nullptr);
}

Json estimate(const Estimate& value) {
    if (!value.known())
        return nullptr;
    return {{"value", real(value.value)}, {"standardError", real(value.standardError)}};
}

Json breakEvenJson(const BreakEvens& breakEven) {
    return {{"ownBalls", optionalNumber(breakEven.ownBalls)},
            {"cash", optionalNumber(breakEven.cash)},
            {"mixed", optionalNumber(breakEven.mixed)}};
}

Json exactJson(const MachineReport& report) {
    const ExactFigures& exact = report.exact;
    const StateMachine& machine = report.document.machine;
    Json json;
    json["exists"] = exact.exists;
    json["hitsPerFirstHit"] = real(exact.hitsPerFirstHit);
    json["spinsPerFirstHit"] = real(exact.spinsPerFirstHit);
    json["yuTimeReached"] = optionalNumber(exact.yuTimeReached);
    Json lengths = Json::array();
    for (const double share : exact.chain.share)
        lengths.push_back(real(share));
    json["chain"] = {{"meanLength", real(exact.chain.meanLength)},
                     {"netBalls", real(exact.chain.netBalls)},
                     {"lengthShare", lengths},
                     {"longer", real(exact.chain.longer)}};
    json["ballsPerSpin"] = real(exact.ballsPerSpin);
    json["spinsPerHour"] = real(exact.spinsPerHour);
    json["breakEven"] = breakEvenJson(exact.breakEven);
    json["yenPerSpin"] = real(exact.yenPerSpin);
    json["yenPerHour"] = real(exact.yenPerHour);
    Json border = Json::array();
    for (const BorderRow& row : exact.border)
        for (const auto& [share, spins] :
             {std::pair{0.0, row.breakEven.cash},
              std::pair{report.document.shop.ownBallShare, row.breakEven.mixed},
              std::pair{1.0, row.breakEven.ownBalls}})
            border.push_back({{"ballsPer100Yen", real(row.ballsPer100Yen)},
                              {"sellPrice", real(row.sellPrice)},
                              {"ownBallShare", real(share)},
                              {"spinsPer1000Yen", optionalNumber(spins)}});
    json["border"] = border;
    const StartCounterValues& starts = exact.byStartSpin;
    Json rows = Json::array();
    for (std::size_t row = 0; row < starts.tableCounters.size(); ++row) {
        const std::int64_t counter = starts.tableCounters[row];
        const auto at =
            static_cast<std::size_t>(std::clamp<std::int64_t>(counter, 0, starts.yuTimeAfter));
        rows.push_back(
            {{"startSpins", counter},
             {"yen", real(starts.yenFrom(counter))},
             {"yenForHours",
              row < starts.yenForHours.size() ? real(starts.yenForHours[row]) : Json(nullptr)},
             {"spinsToFirstHit", at < starts.spinsToFirstHit.size()
                                     ? real(starts.spinsToFirstHit[at])
                                     : Json(nullptr)}});
    }
    json["valueByStartSpin"] = {
        {"yuTimeAfter", machine.yuTime ? Json(machine.yuTime->after) : Json(nullptr)},
        {"hours", real(starts.hours)},
        {"rows", rows},
        {"breakEven", starts.breakEven ? Json(*starts.breakEven) : Json(nullptr)}};
    Json states = Json::array();
    for (std::size_t s = 0; s < machine.states.size(); ++s) {
        const StateFigures figures = s < exact.states.size() ? exact.states[s] : StateFigures{};
        states.push_back({{"name", machine.states[s].name},
                          {"spinShare", real(figures.spinShare)},
                          {"timeShare", real(figures.timeShare)},
                          {"netBallsPerSpin", real(figures.netBallsPerSpin)},
                          {"yenPerSpin", real(figures.yenPerSpin)},
                          {"hitShare", real(figures.hitShare)},
                          {"stayHitChance", optionalNumber(figures.stayHitChance)}});
    }
    json["states"] = states;
    return json;
}

Json simulatedJson(const MachineReport& report) {
    const RunFigures& simulated = report.simulated;
    Json json;
    json["yuTimeReached"] =
        report.document.machine.yuTime ? estimate(simulated.yuTimeReached) : Json(nullptr);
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
    Json states = Json::array();
    const StateMachine& machine = report.document.machine;
    for (std::size_t s = 0; s < machine.states.size(); ++s)
        states.push_back({{"name", machine.states[s].name},
                          {"stayHitChance", machine.states[s].end == StateEnd::afterSpins
                                                ? estimate(simulated.stayHitChance[s])
                                                : Json(nullptr)}});
    json["states"] = states;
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

std::string machineReportJson(const std::vector<MachineReport>& machines, const ReportRun& run) {
    Json report;
    report["schema"] = machineReportSchema;
    report["run"] = {{"plays", run.plays},     {"hours", run.hours},
                     {"seed", run.seed},       {"threads", run.threads},
                     {"seconds", run.seconds}, {"complete", reportComplete(machines, run)}};
    Json list = Json::array();
    for (const MachineReport& machine : machines)
        list.push_back({{"machine", Json::parse(stateMachineFileText(machine.document))},
                        {"playsDone", machine.simulated.plays},
                        {"exact", exactJson(machine)},
                        {"simulated", simulatedJson(machine)}});
    report["machines"] = list;
    return jsonText(report);
}

} // namespace quilbo
