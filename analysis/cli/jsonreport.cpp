#include "analysis/cli/jsonreport.h"

#include <cmath>
#include <string>

#include "analysis/report/jsonvalues.h"

namespace quilbo {

namespace {

Json estimate(const Estimate& value) {
    return {{"value", real(value.value)}, {"standardError", real(value.standardError)}};
}

Json compared(const Estimate& simulated, double exact) {
    return {{"simulated", real(simulated.value)},
            {"standardError", real(simulated.standardError)},
            {"exact", real(exact)}};
}

Json optionalReal(const std::optional<double>& value) {
    return value ? real(*value) : Json(nullptr);
}

Json settings(const SettingsRecord& settings) {
    return {{"normalOdds", real(settings.normalOdds)},
            {"kakuhenOdds", real(settings.kakuhenOdds)},
            {"spinsPer1000Yen", settings.spinsPer1000Yen},
            {"spinsPerHour", settings.spinsPerHour},
            {"payoutBalls", settings.payoutBalls},
            {"kakuhenBallsPerSpin", settings.kakuhenBallsPerSpin},
            {"buyPrice", real(settings.buyPrice)},
            {"sellPrice", real(settings.sellPrice)}};
}

Json run(const AnalysisReport& report) {
    return {
        {"plays", report.setup.plays},
        {"playsDone", report.simulated.balance.plays},
        {"complete", report.complete},
        {"hours", real(report.setup.hours)},
        {"spinsPerPlay", report.setup.spinsPerPlay},
        // As text: readers that hold numbers as doubles would round a 64-bit seed.
        {"seed", std::to_string(report.seed)},
        {"threads", report.threads},
        {"seconds", real(report.seconds)},
        {"kernel", report.setup.kernel == KernelChoice::skipAhead ? "skip-ahead" : "spin-by-spin"}};
}

Json machine(const Machine& machine) {
    return {{"normalRange", machine.normalDraw.range},
            {"normalHitProbability", real(machine.normalDraw.hitProbability())},
            {"normalKakuhenShare", real(machine.normalDraw.kakuhenShareOfHits())},
            {"kakuhenRange", machine.kakuhenDraw.range},
            {"kakuhenHitProbability", real(machine.kakuhenDraw.hitProbability())},
            {"kakuhenKakuhenShare", real(machine.kakuhenDraw.kakuhenShareOfHits())},
            {"normalBallsPerSpin", machine.normalCost},
            {"kakuhenBallsPerSpin", machine.kakuhenCost},
            {"ballsPerPurchase", machine.ballsPerPurchase}};
}

Json percentiles(const std::array<std::int64_t, balancePercentiles.size()>& balances) {
    Json list = Json::array();
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i)
        list.push_back({{"percent", balancePercentiles[i]}, {"balance", balances[i]}});
    return list;
}

Json balanceOnTheWay(const BalanceSpread& spread) {
    if (spread.points.empty())
        return nullptr;
    Json points = Json::array();
    for (const SpreadPoint& point : spread.points)
        points.push_back({{"spins", point.spins},
                          {"hours", real(point.hours)},
                          {"percentiles", percentiles(point.percentiles)}});
    return {{"plays", spread.plays}, {"points", points}};
}

Json balance(const BalanceFigures& balance) {
    const bool played = balance.plays > 0;
    Json histogram = Json::array();
    for (const BalanceBin& bin : balance.histogram)
        histogram.push_back({{"from", bin.from}, {"to", bin.to}, {"plays", bin.plays}});
    return {{"winRate", estimate(balance.winRate)},
            {"mean", estimate(balance.mean)},
            {"standardDeviation", real(balance.standardDeviation)},
            {"percentiles", played ? percentiles(balance.percentiles) : Json(nullptr)},
            {"lowest", played ? Json(balance.lowest) : Json(nullptr)},
            {"highest", played ? Json(balance.highest) : Json(nullptr)},
            {"perHour", estimate(balance.perHour)},
            {"histogram", histogram}};
}

Json figures(const AnalysisReport& report) {
    const SimulatedFigures& simulated = report.simulated;
    const ExactModel& exact = report.exact;
    const Machine& machine = report.machine;
    Json lengths = Json::array();
    for (int length = 2; length <= longestListedChain; ++length) {
        const bool last = length == longestListedChain;
        const Estimate& share = simulated.chainLengthShare[static_cast<std::size_t>(length)];
        const double exactShare =
            last ? exact.chain.atLeastProbability(length) : exact.chain.lengthProbability(length);
        lengths.push_back({{"length", length},
                           {"orLonger", last},
                           {"simulated", real(share.value)},
                           {"standardError", real(share.standardError)},
                           {"exact", real(exact.chain.closes ? exactShare : std::nan(""))}});
    }
    Json drySpells = Json::array();
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        drySpells.push_back({{"spins", drySpellThresholds[i]},
                             {"simulated", real(simulated.playsWithDrySpell[i].value)},
                             {"standardError", real(simulated.playsWithDrySpell[i].standardError)},
                             {"exact", real(exact.playsWithDrySpell[i])}});
    return {
        {"normalHitRate", compared(simulated.normalHitRate, machine.normalDraw.hitProbability())},
        {"kakuhenHitRate",
         compared(simulated.kakuhenHitRate, machine.kakuhenDraw.hitProbability())},
        {"chainShareOfFirstHits",
         compared(simulated.chainShareOfFirstHits, machine.normalDraw.kakuhenShareOfHits())},
        {"hitsPerPlay", compared(simulated.hitsPerPlay, exact.perPlay.hits())},
        {"chainsPerPlay", compared(simulated.chainsPerPlay, exact.perPlay.chainsStarted)},
        {"closedChains", simulated.closedChains},
        {"unendingChains", simulated.unendingChains},
        {"meanChainLength", compared(simulated.meanChainLength,
                                     exact.chain.closes ? exact.chain.meanLength : std::nan(""))},
        {"chainLengths", lengths},
        {"playsWithDrySpell", drySpells}};
}

Json model(const ExactModel& exact) {
    Json drySpells = Json::array();
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i)
        drySpells.push_back(
            {{"spins", drySpellThresholds[i]}, {"probability", real(exact.drySpellPerRun[i])}});
    Json cycle = nullptr;
    if (exact.cycle.exists)
        cycle = {{"hits", real(exact.cycle.hits)},
                 {"normalSpins", real(exact.cycle.normalSpins)},
                 {"kakuhenSpins", real(exact.cycle.kakuhenSpins)},
                 {"netBalls", real(exact.cycle.netBalls)}};
    return {{"drySpellPerRun", drySpells},
            {"cycle", cycle},
            {"longRunBallsPerSpin", real(exact.longRunBallsPerSpin)},
            {"ballBreakEvenSpinsPer1000Yen", optionalReal(exact.ballBreakEven)},
            {"cashBreakEvenSpinsPer1000Yen", optionalReal(exact.cashBreakEven)}};
}

} // namespace

std::string jsonReport(const AnalysisReport& report) {
    const Json json = {{"schema", jsonReportSchema},
                       {"settings", settings(report.setup.settings)},
                       {"run", run(report)},
                       {"machine", machine(report.machine)},
                       {"balance", balance(report.simulated.balance)},
                       {"balanceOnTheWay", balanceOnTheWay(report.spread)},
                       {"figures", figures(report)},
                       {"model", model(report.exact)}};
    return jsonText(json);
}

} // namespace quilbo
