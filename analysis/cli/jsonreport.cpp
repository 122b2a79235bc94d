/*
 * Turns an analysis report into one JSON text. jsonReport opens the root object and hands the same
 * JsonWriter to one helper per section, so the order of the calls is the order of the keys in the
 * output. Each helper must close every object and array it opens, because the writer derives
 * commas and indentation from what is still open. A figure without a value is written as null,
 * either explicitly or by passing NaN, which the writer prints as null.
 */
#include "analysis/cli/jsonreport.h"

#include <cmath>
#include <string>

#include "analysis/cli/jsonwriter.h"

namespace quilbo {

namespace {

void estimate(JsonWriter& json, std::string_view key, const Estimate& value) {
    json.beginObject(key);
    json.number("value", value.value);
    json.number("standardError", value.standardError);
    json.endObject();
}

// Pairs a simulated estimate with the model's value under one key. A caller with no exact value
// passes NaN, so the "exact" key is still there and holds null.
void compared(JsonWriter& json, std::string_view key, const Estimate& simulated, double exact) {
    json.beginObject(key);
    json.number("simulated", simulated.value);
    json.number("standardError", simulated.standardError);
    json.number("exact", exact);
    json.endObject();
}

// Keeps the key when there is no value, so a reader finds null instead of a missing member.
void optionalNumber(JsonWriter& json, std::string_view key, const std::optional<double>& value) {
    if (value)
        json.number(key, *value);
    else
        json.null(key);
}

void settings(JsonWriter& json, const SettingsRecord& settings) {
    json.beginObject("settings");
    json.number("normalOdds", settings.normalOdds);
    json.number("kakuhenOdds", settings.kakuhenOdds);
    json.integer("spinsPer1000Yen", settings.spinsPer1000Yen);
    json.integer("spinsPerHour", settings.spinsPerHour);
    json.integer("payoutBalls", settings.payoutBalls);
    json.integer("kakuhenBallsPerSpin", settings.kakuhenBallsPerSpin);
    json.number("buyPrice", settings.buyPrice);
    json.number("sellPrice", settings.sellPrice);
    json.endObject();
}

// "plays" is the number asked for in the setup, while "playsDone" is the number the balance
// figures were counted over. The two are written apart so that a run with "complete" false can
// still be read correctly.
void run(JsonWriter& json, const AnalysisReport& report) {
    json.beginObject("run");
    json.integer("plays", report.setup.plays);
    json.integer("playsDone", report.simulated.balance.plays);
    json.boolean("complete", report.complete);
    json.number("hours", report.setup.hours);
    json.integer("spinsPerPlay", report.setup.spinsPerPlay);
    // As text: readers that hold numbers as doubles would round a 64-bit seed.
    json.text("seed", std::to_string(report.seed));
    json.integer("threads", report.threads);
    json.number("seconds", report.seconds);
    // Any kernel other than skipAhead is reported as spin-by-spin, so a further KernelChoice value
    // needs its own text here.
    json.text("kernel",
              report.setup.kernel == KernelChoice::skipAhead ? "skip-ahead" : "spin-by-spin");
    json.endObject();
}

// Writes the machine the report was made for, with each draw as its range and the probabilities
// computed from it. The costs change name on the way out: normalCost and kakuhenCost become
// "normalBallsPerSpin" and "kakuhenBallsPerSpin".
void machine(JsonWriter& json, const Machine& machine) {
    json.beginObject("machine");
    json.integer("normalRange", machine.normalDraw.range);
    json.number("normalHitProbability", machine.normalDraw.hitProbability());
    json.number("normalKakuhenShare", machine.normalDraw.kakuhenShareOfHits());
    json.integer("kakuhenRange", machine.kakuhenDraw.range);
    json.number("kakuhenHitProbability", machine.kakuhenDraw.hitProbability());
    json.number("kakuhenKakuhenShare", machine.kakuhenDraw.kakuhenShareOfHits());
    json.integer("normalBallsPerSpin", machine.normalCost);
    json.integer("kakuhenBallsPerSpin", machine.kakuhenCost);
    json.integer("ballsPerPurchase", machine.ballsPerPurchase);
    json.endObject();
}

// Serves both the final balance and each point of balanceOnTheWay. The parameter's type fixes its
// length to that of balancePercentiles, so one index pairs each percent with its balance.
void percentiles(JsonWriter& json,
                 const std::array<std::int64_t, balancePercentiles.size()>& balances) {
    json.beginArray("percentiles");
    for (std::size_t i = 0; i < balancePercentiles.size(); ++i) {
        json.beginObject();
        json.integer("percent", balancePercentiles[i]);
        json.integer("balance", balances[i]);
        json.endObject();
    }
    json.endArray();
}

void balanceOnTheWay(JsonWriter& json, const BalanceSpread& spread) {
    // With no points the whole section is null, not an object with an empty array.
    if (spread.points.empty()) {
        json.null("balanceOnTheWay");
        return;
    }
    json.beginObject("balanceOnTheWay");
    json.integer("plays", spread.plays);
    json.beginArray("points");
    for (const SpreadPoint& point : spread.points) {
        json.beginObject();
        json.integer("spins", point.spins);
        json.number("hours", point.hours);
        percentiles(json, point.percentiles);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// The estimates are written whatever the number of plays, but percentiles and extremes need at
// least one play. With none they are null, so a reader cannot mistake a placeholder for a real
// balance.
void balance(JsonWriter& json, const BalanceFigures& balance) {
    json.beginObject("balance");
    estimate(json, "winRate", balance.winRate);
    estimate(json, "mean", balance.mean);
    json.number("standardDeviation", balance.standardDeviation);
    if (balance.plays > 0)
        percentiles(json, balance.percentiles);
    else
        json.null("percentiles");
    if (balance.plays > 0) {
        json.integer("lowest", balance.lowest);
        json.integer("highest", balance.highest);
    } else {
        json.null("lowest");
        json.null("highest");
    }
    estimate(json, "perHour", balance.perHour);
    json.beginArray("histogram");
    for (const BalanceBin& bin : balance.histogram) {
        json.beginObject();
        json.integer("from", bin.from);
        json.integer("to", bin.to);
        json.integer("plays", bin.plays);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Sets the simulated figures beside the exact ones. The hit rates and the chain share are compared
// with probabilities taken from the machine's draws, the other exact values with the ExactModel.
void figures(JsonWriter& json, const AnalysisReport& report) {
    const SimulatedFigures& simulated = report.simulated;
    const ExactModel& exact = report.exact;
    const Machine& machine = report.machine;
    json.beginObject("figures");
    compared(json, "normalHitRate", simulated.normalHitRate, machine.normalDraw.hitProbability());
    compared(json, "kakuhenHitRate", simulated.kakuhenHitRate,
             machine.kakuhenDraw.hitProbability());
    compared(json, "chainShareOfFirstHits", simulated.chainShareOfFirstHits,
             machine.normalDraw.kakuhenShareOfHits());
    compared(json, "hitsPerPlay", simulated.hitsPerPlay, exact.perPlay.hits());
    compared(json, "chainsPerPlay", simulated.chainsPerPlay, exact.perPlay.chainsStarted);
    json.integer("closedChains", simulated.closedChains);
    json.integer("unendingChains", simulated.unendingChains);
    // The model's mean length is used only if its chains close; otherwise NaN makes "exact" null.
    // The simulated value is written either way.
    compared(json, "meanChainLength", simulated.meanChainLength,
             exact.chain.closes ? exact.chain.meanLength : std::nan(""));
    json.beginArray("chainLengths");
    // chainLengthShare is indexed by the length itself, so its entries 0 and 1 are not written.
    // The last row gathers the tail: if longestListedChain were 10, rows 2 to 9 would each stand
    // for one length and row 10 for ten or more.
    for (int length = 2; length <= longestListedChain; ++length) {
        const bool last = length == longestListedChain;
        const Estimate& share = simulated.chainLengthShare[static_cast<std::size_t>(length)];
        json.beginObject();
        json.integer("length", length);
        json.boolean("orLonger", last);
        json.number("simulated", share.value);
        json.number("standardError", share.standardError);
        // The exact share must follow "orLonger": the last row takes the probability of at least
        // this length, the others that of exactly this length.
        const double exactShare =
            last ? exact.chain.atLeastProbability(length) : exact.chain.lengthProbability(length);
        json.number("exact", exact.chain.closes ? exactShare : std::nan(""));
        json.endObject();
    }
    json.endArray();
    json.beginArray("playsWithDrySpell");
    // One index runs through the thresholds, the simulated shares and the exact shares, so all
    // three must keep the same order.
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i) {
        json.beginObject();
        json.integer("spins", drySpellThresholds[i]);
        json.number("simulated", simulated.playsWithDrySpell[i].value);
        json.number("standardError", simulated.playsWithDrySpell[i].standardError);
        json.number("exact", exact.playsWithDrySpell[i]);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Holds the model's results that have no simulated counterpart in the report. The dry spells here
// are per run, unlike those per play in figures().
void model(JsonWriter& json, const ExactModel& exact) {
    json.beginObject("model");
    json.beginArray("drySpellPerRun");
    for (std::size_t i = 0; i < drySpellThresholds.size(); ++i) {
        json.beginObject();
        json.integer("spins", drySpellThresholds[i]);
        json.number("probability", exact.drySpellPerRun[i]);
        json.endObject();
    }
    json.endArray();
    // Without a cycle its numbers mean nothing, so the key holds null in place of the object.
    if (exact.cycle.exists) {
        json.beginObject("cycle");
        json.number("hits", exact.cycle.hits);
        json.number("normalSpins", exact.cycle.normalSpins);
        json.number("kakuhenSpins", exact.cycle.kakuhenSpins);
        json.number("netBalls", exact.cycle.netBalls);
        json.endObject();
    } else {
        json.null("cycle");
    }
    json.number("longRunBallsPerSpin", exact.longRunBallsPerSpin);
    optionalNumber(json, "ballBreakEvenSpinsPer1000Yen", exact.ballBreakEven);
    optionalNumber(json, "cashBreakEvenSpinsPer1000Yen", exact.cashBreakEven);
    json.endObject();
}

} // namespace

// The root object must be closed before finish(), which moves the text out of the writer and so
// comes last.
std::string jsonReport(const AnalysisReport& report) {
    JsonWriter json;
    json.beginObject();
    json.text("schema", jsonReportSchema);
    settings(json, report.setup.settings);
    run(json, report);
    machine(json, report.machine);
    balance(json, report.simulated.balance);
    balanceOnTheWay(json, report.spread);
    figures(json, report);
    model(json, report.exact);
    json.endObject();
    return json.finish();
}

} // namespace quilbo
