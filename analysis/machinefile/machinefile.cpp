#include "analysis/machinefile/machinefile.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/machinefile/jsonfields.h"
#include "analysis/model/machinefault.h"
#include "analysis/model/statemachineof.h"
#include "engine/spin.h"
#include "text/numbertext.h"

namespace quilbo {

namespace {

using namespace jsonfields;

constexpr std::array<std::pair<std::string_view, MachineMode>, 4> modeNames{{
    {"normal", MachineMode::normal},
    {"kakuhen", MachineMode::kakuhen},
    {"st", MachineMode::st},
    {"jitan", MachineMode::jitan},
}};

constexpr std::size_t maxRows = 32;
constexpr double shareTolerance = 1e-9;
// The money fields' lowest values keep every yen figure of a play of 10,000 hours well inside
// 64 bits: a normal spin costs at most 1000 yen, or 10^5 balls at a sell price of 1000 yen.
// The lowest sell price is what the highest ballsPer100Yen gives.
constexpr double minSpinsPer1000Yen = 1;
constexpr double minBuyPrice = 0.01;
constexpr double minSellPrice = 0.001;

MachineMode modeOf(const Json& value, const std::string& path) {
    if (value.is_string())
        for (const auto& [name, mode] : modeNames)
            if (value.get<std::string>() == name)
                return mode;
    refuse(path, jsonText(value) + " is not one of normal, kakuhen, st, jitan");
}

HitRow rowOf(const Json& value, const std::string& path) {
    Fields fields(value, path);
    HitRow row;
    row.share = fields.number("share", 0, 1);
    row.balls = fields.number("balls", -100'000, 100'000);
    row.next = modeOf(fields.at("next"), fields.pathOf("next"));
    if (hasFixedLength(row.next))
        row.spins = fields.whole("spins", 1, mostSpins);
    else if (fields.has("spins"))
        refuse(fields.pathOf("spins"), "only st and jitan last a number of spins");
    fields.noOthers();
    return row;
}

std::vector<HitRow> tableOf(Fields& machine, std::string_view name) {
    const Json& value = machine.at(name);
    const std::string path = machine.pathOf(name);
    if (!value.is_array() || value.empty() || value.size() > maxRows)
        refuse(path, "is not a list of 1 to " + std::to_string(maxRows) + " hits");
    std::vector<HitRow> rows;
    double shares = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        rows.push_back(rowOf(value[i], path + "[" + std::to_string(i) + "]"));
        shares += rows.back().share;
    }
    if (std::fabs(shares - 1.0) > shareTolerance)
        refuse(path, "the shares add up to " + numberText(shares) + ", not 1");
    return rows;
}

Shop shopOf(Fields& machine) {
    Fields fields(machine.at("shop"), "shop");
    Shop shop;
    shop.buyPrice = fields.number("buyPrice", minBuyPrice, 1000);
    if (fields.has("sellPrice") == fields.has("ballsPer100Yen"))
        refuse("shop.sellPrice", "give either sellPrice or ballsPer100Yen");
    shop.sellPrice = fields.has("sellPrice")
                         ? fields.number("sellPrice", minSellPrice, 1000)
                         : 100.0 / fields.number("ballsPer100Yen", 0.1, 100'000);
    shop.ownBallShare = fields.number("ownBallShare", 0, 1);
    fields.noOthers();
    return shop;
}

// The machine must leave every mode it enters, and soon enough that a play ends.
void checkPlayable(const TableMachine& machine) {
    bool entersKakuhen = false;
    bool leavesKakuhen = false;
    for (const HitRow& row : machine.normalTable)
        entersKakuhen = entersKakuhen || row.next == MachineMode::kakuhen;
    for (const HitRow& row : machine.supportTable) {
        entersKakuhen = entersKakuhen || row.next == MachineMode::kakuhen;
        leavesKakuhen = leavesKakuhen || (row.share > 0 && row.next != MachineMode::kakuhen);
    }
    if (entersKakuhen && !leavesKakuhen)
        refuse("supportTable",
               "every hit with the support leads to kakuhen, which is then never left");
    // Beyond that, what any machine of states must be: normal play comes back after every
    // chain, soon enough that a play ends.
    if (const std::optional<MachineFault> fault =
            findMachineFault(stateMachineOf(machine), shopTermsOf(machine)))
        refuse("supportTable", fault->problem);
}

TableMachine machineOf(const Json& document) {
    Fields fields(document, "");
    const Json& schema = fields.at("schema");
    if (!schema.is_string() || schema.get<std::string>() != machineFileSchema)
        refuse("schema", jsonText(schema) + " is not \"" + std::string(machineFileSchema) + "\"");
    TableMachine machine;
    machine.name = fields.name("name");
    {
        Fields odds(fields.at("odds"), "odds");
        machine.normalOdds = odds.number("normal", 1, 100'000);
        machine.supportOdds = odds.number("support", 1, 100'000);
        odds.noOthers();
    }
    machine.normalTable = tableOf(fields, "normalTable");
    machine.supportTable = tableOf(fields, "supportTable");
    machine.supportBallsPerSpin = fields.number("supportBallsPerSpin", -1000, 1000);
    const double spinsPer1000Yen = fields.number("spinsPer1000Yen", minSpinsPer1000Yen, 10'000);
    {
        Fields perHour(fields.at("spinsPerHour"), "spinsPerHour");
        machine.normalSpinsPerHour = perHour.whole("normal", 1, 10'000);
        machine.supportSpinsPerHour = perHour.whole("support", 1, 10'000);
        perHour.noOthers();
    }
    if (fields.has("yuTime")) {
        Fields yuTime(fields.at("yuTime"), "yuTime");
        machine.yuTime =
            YuTime{yuTime.whole("after", 1, mostSpins), yuTime.whole("spins", 1, mostSpins)};
        if (yuTime.has("countsJitan"))
            machine.yuTime->countsJitan = yuTime.truth("countsJitan");
        yuTime.noOthers();
    }
    machine.shop = shopOf(fields);
    fields.noOthers();
    machine.ballsPer1000Yen = static_cast<double>(purchaseYen) / machine.shop.buyPrice;
    machine.normalBallsPerSpin = machine.ballsPer1000Yen / spinsPer1000Yen;
    checkPlayable(machine);
    return machine;
}

} // namespace

MachineFileResult readMachineFile(std::string_view text) {
    auto parsed = parsedJson(text);
    if (auto* error = std::get_if<MachineFileError>(&parsed))
        return std::move(*error);
    try {
        return machineOf(std::get<Json>(parsed));
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
}

} // namespace quilbo
