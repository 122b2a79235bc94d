#include "analysis/machinefile/machinefile.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "analysis/tableexactmodel.h"
#include "engine/spin.h"
#include "settings/numbertext.h"

namespace quilbo {

namespace {

using Json = nlohmann::json;

// Refuses the file: thrown from deep in the reading, caught once at the top.
struct Refusal {
    MachineFileError error;
};

constexpr std::array<std::pair<std::string_view, MachineMode>, 4> modeNames{{
    {"normal", MachineMode::normal},
    {"kakuhen", MachineMode::kakuhen},
    {"st", MachineMode::st},
    {"jitan", MachineMode::jitan},
}};

constexpr std::size_t maxRows = 32;
constexpr double shareTolerance = 1e-9;
// Long enough for any machine of a hall, short enough that every play ends soon.
constexpr double maxMeanChainLength = 10'000;
constexpr double maxCycleSpins = 10'000'000;

std::string numberText(double value) {
    return formatNumber(value);
}

std::string_view modeName(MachineMode mode) {
    for (const auto& [name, value] : modeNames)
        if (value == mode)
            return name;
    return {};
}

// One JSON object being read, with the path of its fields for the messages.
class Fields {
public:
    Fields(const Json& object, std::string path)
        : object_(object)
        , path_(std::move(path)) {
        if (!object.is_object())
            refuse(path_, "is not an object");
        for (const auto& item : object.items())
            known_.push_back(item.key());
    }

    std::string pathOf(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    [[noreturn]] static void refuse(std::string field, std::string problem) {
        throw Refusal{{std::move(field), std::move(problem)}};
    }

    bool has(std::string_view name) const { return object_.contains(name); }

    const Json& at(std::string_view name) {
        const auto found = object_.find(name);
        if (found == object_.end())
            refuse(pathOf(name), "is missing");
        std::erase(known_, std::string(name));
        return *found;
    }

    double number(std::string_view name, double lowest, double highest,
                  bool lowestIncluded = true) {
        const Json& value = at(name);
        if (!value.is_number())
            refuse(pathOf(name), "is not a number");
        const double number = value.get<double>();
        const bool tooLow = lowestIncluded ? number < lowest : number <= lowest;
        if (tooLow || number > highest || !std::isfinite(number))
            refuse(pathOf(name), numberText(number) + " is not a number from " +
                                     numberText(lowest) + (lowestIncluded ? "" : " (excluded)") +
                                     " to " + numberText(highest));
        return number;
    }

    std::int64_t whole(std::string_view name, std::int64_t lowest, std::int64_t highest) {
        const Json& value = at(name);
        const std::string range =
            "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        if (!value.is_number())
            refuse(pathOf(name), "is not " + range);
        const double number = value.get<double>();
        if (number != std::floor(number) || number < static_cast<double>(lowest) ||
            number > static_cast<double>(highest))
            refuse(pathOf(name), value.dump() + " is not " + range);
        return static_cast<std::int64_t>(number);
    }

    std::string text(std::string_view name) {
        const Json& value = at(name);
        if (!value.is_string())
            refuse(pathOf(name), "is not a text");
        return value.get<std::string>();
    }

    // Every field of the object has been read: any other is a mistake.
    void noOthers() const {
        if (!known_.empty())
            refuse(pathOf(known_.front()), "is not a field here");
    }

private:
    const Json& object_;
    std::string path_;
    std::vector<std::string> known_;
};

MachineMode modeOf(const Json& value, const std::string& path) {
    if (value.is_string())
        for (const auto& [name, mode] : modeNames)
            if (value.get<std::string>() == name)
                return mode;
    Fields::refuse(path, value.dump() + " is not one of normal, kakuhen, st, jitan");
}

HitRow rowOf(const Json& value, const std::string& path) {
    Fields fields(value, path);
    HitRow row;
    row.share = fields.number("share", 0, 1);
    row.balls = fields.number("balls", -100'000, 100'000);
    row.next = modeOf(fields.at("next"), fields.pathOf("next"));
    if (hasFixedLength(row.next))
        row.spins = fields.whole("spins", 1, 100'000);
    else if (fields.has("spins"))
        Fields::refuse(fields.pathOf("spins"), "only st and jitan last a number of spins");
    fields.noOthers();
    return row;
}

std::vector<HitRow> tableOf(Fields& machine, std::string_view name) {
    const Json& value = machine.at(name);
    const std::string path = machine.pathOf(name);
    if (!value.is_array() || value.empty() || value.size() > maxRows)
        Fields::refuse(path, "is not a list of 1 to " + std::to_string(maxRows) + " hits");
    std::vector<HitRow> rows;
    double shares = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        rows.push_back(rowOf(value[i], path + "[" + std::to_string(i) + "]"));
        shares += rows.back().share;
    }
    if (std::fabs(shares - 1.0) > shareTolerance)
        Fields::refuse(path, "the shares add up to " + numberText(shares) + ", not 1");
    return rows;
}

Shop shopOf(Fields& machine) {
    Fields fields(machine.at("shop"), "shop");
    Shop shop;
    shop.buyPrice = fields.number("buyPrice", 0, 1000, false);
    if (fields.has("sellPrice") == fields.has("ballsPer100Yen"))
        Fields::refuse("shop.sellPrice", "give either sellPrice or ballsPer100Yen");
    shop.sellPrice = fields.has("sellPrice")
                         ? fields.number("sellPrice", 0, 1000, false)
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
        Fields::refuse("supportTable",
                       "every hit with the support leads to kakuhen, which is then never left");
    const TableExactModel model = tableExactModel(machine);
    if (!model.exists)
        Fields::refuse("supportTable", "the machine never comes back to normal");
    if (model.chain.meanLength > maxMeanChainLength)
        Fields::refuse("supportTable", "a chain lasts " + numberText(model.chain.meanLength) +
                                           " hits on average; at most " +
                                           numberText(maxMeanChainLength) + " can be played");
    if (model.cycle.spins() > maxCycleSpins)
        Fields::refuse("odds", "a run from one return to normal to the next lasts " +
                                   numberText(model.cycle.spins()) + " spins on average; at most " +
                                   numberText(maxCycleSpins) + " can be played");
}

TableMachine machineOf(const Json& document) {
    Fields fields(document, "");
    const Json& schema = fields.at("schema");
    if (!schema.is_string() || schema.get<std::string>() != machineFileSchema)
        Fields::refuse("schema",
                       schema.dump() + " is not \"" + std::string(machineFileSchema) + "\"");
    TableMachine machine;
    machine.name = fields.text("name");
    if (machine.name.empty() || machine.name.size() > 200)
        Fields::refuse("name", "is not a text of 1 to 200 bytes");
    {
        Fields odds(fields.at("odds"), "odds");
        machine.normalOdds = odds.number("normal", 1, 100'000);
        machine.supportOdds = odds.number("support", 1, 100'000);
        odds.noOthers();
    }
    machine.normalTable = tableOf(fields, "normalTable");
    machine.supportTable = tableOf(fields, "supportTable");
    machine.supportBallsPerSpin = fields.number("supportBallsPerSpin", -1000, 1000);
    const double spinsPer1000Yen = fields.number("spinsPer1000Yen", 0, 10'000, false);
    {
        Fields perHour(fields.at("spinsPerHour"), "spinsPerHour");
        machine.normalSpinsPerHour = perHour.whole("normal", 1, 10'000);
        machine.supportSpinsPerHour = perHour.whole("support", 1, 10'000);
        perHour.noOthers();
    }
    if (fields.has("yuTime")) {
        Fields yuTime(fields.at("yuTime"), "yuTime");
        machine.yuTime =
            YuTime{yuTime.whole("after", 1, 100'000), yuTime.whole("spins", 1, 100'000)};
        yuTime.noOthers();
    }
    machine.shop = shopOf(fields);
    fields.noOthers();
    machine.ballsPer1000Yen = static_cast<double>(purchaseYen) / machine.shop.buyPrice;
    machine.normalBallsPerSpin = machine.ballsPer1000Yen / spinsPer1000Yen;
    checkPlayable(machine);
    return machine;
}

nlohmann::ordered_json rowJson(const HitRow& row) {
    nlohmann::ordered_json json = {
        {"share", row.share}, {"balls", row.balls}, {"next", modeName(row.next)}};
    if (hasFixedLength(row.next))
        json["spins"] = row.spins;
    return json;
}

nlohmann::ordered_json tableJson(const std::vector<HitRow>& rows) {
    auto json = nlohmann::ordered_json::array();
    for (const HitRow& row : rows)
        json.push_back(rowJson(row));
    return json;
}

} // namespace

std::string MachineFileError::message() const {
    return field.empty() ? problem : field + ": " + problem;
}

MachineFileResult readMachineFile(std::string_view text) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return MachineFileError{"", "not JSON (at byte " + std::to_string(error.byte) + ")"};
    } catch (const Json::out_of_range&) {
        return MachineFileError{"", "not JSON (a number beyond the range of a double)"};
    }
    try {
        return machineOf(document);
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
}

std::string machineFileText(const TableMachine& machine) {
    nlohmann::ordered_json json;
    json["schema"] = machineFileSchema;
    json["name"] = machine.name;
    json["odds"] = {{"normal", machine.normalOdds}, {"support", machine.supportOdds}};
    json["normalTable"] = tableJson(machine.normalTable);
    json["supportTable"] = tableJson(machine.supportTable);
    json["supportBallsPerSpin"] = machine.supportBallsPerSpin;
    json["spinsPer1000Yen"] = machine.spinsPer1000Yen();
    json["spinsPerHour"] = {{"normal", machine.normalSpinsPerHour},
                            {"support", machine.supportSpinsPerHour}};
    if (machine.yuTime)
        json["yuTime"] = {{"after", machine.yuTime->after}, {"spins", machine.yuTime->spins}};
    json["shop"] = {{"buyPrice", machine.shop.buyPrice},
                    {"sellPrice", machine.shop.sellPrice},
                    {"ownBallShare", machine.shop.ownBallShare}};
    return json.dump(2) + "\n";
}

} // namespace quilbo
