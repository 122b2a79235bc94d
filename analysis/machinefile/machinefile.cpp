#include "analysis/machinefile/machinefile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/portablemath.h"
#include "analysis/tableexactmodel.h"
#include "engine/spin.h"
#include "text/numbertext.h"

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
// The money fields' lowest values keep every yen figure of a play of 10,000 hours well inside
// 64 bits: a normal spin costs at most 1000 yen, or 10^5 balls at a sell price of 1000 yen.
// The lowest sell price is what the highest ballsPer100Yen gives.
constexpr double minSpinsPer1000Yen = 1;
constexpr double minBuyPrice = 0.01;
constexpr double minSellPrice = 0.001;

// A value as a message shows it: at most `shownValueBytes`, cut at a character's start.
constexpr std::size_t shownValueBytes = 40;

std::string shown(std::string text) {
    if (text.size() <= shownValueBytes)
        return text;
    std::size_t cut = shownValueBytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// Plain digits while they fit a message, else the shortest form with an exponent.
std::string numberText(double value) {
    std::string plain = formatNumber(value);
    if (plain.size() <= shownValueBytes)
        return plain;
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    return std::string(text.data(), end);
}

// A count known by its natural log, to three digits: 1.25e+18.
std::string countOfLog(double logCount) {
    if (logCount < portableLog(1e15))
        return formatNumber(static_cast<std::int64_t>(std::llround(portableExp(logCount))));
    const double log10Count = logCount / portableLog(10.0);
    double exponent = std::floor(log10Count);
    double mantissa = portablePow(10.0, log10Count - exponent);
    if (mantissa >= 9.995) {
        mantissa /= 10;
        ++exponent;
    }
    std::array<char, 16> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), mantissa, std::chars_format::fixed, 2)
            .ptr;
    return std::string(text.data(), end) + "e+" + formatNumber(exponent);
}

std::string jsonText(const Json& value) {
    return shown(value.dump());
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

    double number(std::string_view name, double lowest, double highest) {
        const Json& value = at(name);
        if (!value.is_number())
            refuse(pathOf(name), "is not a number");
        const double number = value.get<double>();
        if (!(number >= lowest && number <= highest))
            refuse(pathOf(name), numberText(number) + " is not a number from " +
                                     numberText(lowest) + " to " + numberText(highest));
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
            refuse(pathOf(name), jsonText(value) + " is not " + range);
        return static_cast<std::int64_t>(number);
    }

    bool truth(std::string_view name) {
        const Json& value = at(name);
        if (!value.is_boolean())
            refuse(pathOf(name), jsonText(value) + " is not true or false");
        return value.get<bool>();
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

// Watches the parse for a key an object gives twice, which the parser would take silently,
// the last one winning; keeps the first such key's path.
class RepeatedKeyWatch {
public:
    bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames_.push_back({event == Event::array_start, 0, {}, {}});
            break;
        case Event::key:
            keyRead(parsed.get<std::string>());
            break;
        case Event::value:
            elementRead();
            break;
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            elementRead();
            break;
        }
        return true;
    }

    const std::optional<std::string>& repeated() const { return repeated_; }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0; // of the element being read, in an array
        std::string key;       // of the member being read, in an object
        std::set<std::string> keys;
    };

    void keyRead(std::string key) {
        Frame& object = frames_.back();
        if (!object.keys.insert(key).second && !repeated_)
            repeated_ = pathTo(key);
        object.key = std::move(key);
    }

    void elementRead() {
        if (!frames_.empty() && frames_.back().array)
            ++frames_.back().index;
    }

    std::string pathTo(const std::string& key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            path += frames_[i].array ? "[" + std::to_string(frames_[i].index) + "]"
                                     : (path.empty() ? "" : ".") + frames_[i].key;
        return path.empty() ? key : path + "." + key;
    }

    std::vector<Frame> frames_;
    std::optional<std::string> repeated_;
};

// Control characters (C0, DEL and C1) have no place in a one-line name.
bool holdsControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return true;
    }
    return false;
}

MachineMode modeOf(const Json& value, const std::string& path) {
    if (value.is_string())
        for (const auto& [name, mode] : modeNames)
            if (value.get<std::string>() == name)
                return mode;
    Fields::refuse(path, jsonText(value) + " is not one of normal, kakuhen, st, jitan");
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
    shop.buyPrice = fields.number("buyPrice", minBuyPrice, 1000);
    if (fields.has("sellPrice") == fields.has("ballsPer100Yen"))
        Fields::refuse("shop.sellPrice", "give either sellPrice or ballsPer100Yen");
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
        Fields::refuse("supportTable",
                       "every hit with the support leads to kakuhen, which is then never left");
    const LongestStay longest = longestStayWithinChains(machine);
    if (std::isinf(longest.logHits) && longest.logHits > 0)
        Fields::refuse("supportTable", "the machine never comes back to normal");
    if (longest.logHits > portableLog(maxMeanChainLength)) {
        const std::string stay = longest.mode == MachineMode::kakuhen
                                     ? "kakuhen"
                                     : std::string(modeName(longest.mode)) + " of " +
                                           formatNumber(longest.spins) + " spins";
        Fields::refuse("supportTable", "a chain in " + stay + " lasts at least " +
                                           countOfLog(longest.logHits) +
                                           " hits more on average; at most " +
                                           numberText(maxMeanChainLength) + " can be played");
    }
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
                       jsonText(schema) + " is not \"" + std::string(machineFileSchema) + "\"");
    TableMachine machine;
    machine.name = fields.text("name");
    if (machine.name.empty() || machine.name.size() > 200)
        Fields::refuse("name", "is not a text of 1 to 200 bytes");
    if (holdsControlCharacter(machine.name))
        Fields::refuse("name", "holds a control character");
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

// A whole number is written without a point, as a user writes it (1500, not 1500.0); any other
// in the shortest form that reads back the same.
nlohmann::ordered_json numberJson(double value) {
    constexpr double exactWholes = 9'007'199'254'740'992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) < exactWholes)
        return static_cast<std::int64_t>(value);
    return value;
}

// The file holds spins per 1000 yen, the machine the balls a spin costs: the shortest decimal
// that gives back those very balls, so that a machine read and written keeps its figure.
double spinsPer1000YenOf(const TableMachine& machine) {
    const double spins = machine.spinsPer1000Yen();
    std::array<char, 32> text{};
    for (int digits = 1; digits <= 17; ++digits) {
        const auto end = std::to_chars(text.data(), text.data() + text.size(), spins,
                                       std::chars_format::general, digits)
                             .ptr;
        double shorter = 0;
        std::from_chars(text.data(), end, shorter);
        if (machine.ballsPer1000Yen / shorter == machine.normalBallsPerSpin)
            return shorter;
    }
    return spins;
}

nlohmann::ordered_json rowJson(const HitRow& row) {
    nlohmann::ordered_json json = {{"share", numberJson(row.share)},
                                   {"balls", numberJson(row.balls)},
                                   {"next", modeName(row.next)}};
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
    RepeatedKeyWatch watch;
    try {
        document = Json::parse(text, std::ref(watch));
    } catch (const Json::parse_error& error) {
        return MachineFileError{"", "not JSON (at byte " + std::to_string(error.byte) + ")"};
    } catch (const Json::out_of_range&) {
        return MachineFileError{"", "not JSON (a number beyond the range of a double)"};
    }
    if (watch.repeated())
        return MachineFileError{*watch.repeated(), "is given more than once"};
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
    json["odds"] = {{"normal", numberJson(machine.normalOdds)},
                    {"support", numberJson(machine.supportOdds)}};
    json["normalTable"] = tableJson(machine.normalTable);
    json["supportTable"] = tableJson(machine.supportTable);
    json["supportBallsPerSpin"] = numberJson(machine.supportBallsPerSpin);
    json["spinsPer1000Yen"] = numberJson(spinsPer1000YenOf(machine));
    json["spinsPerHour"] = {{"normal", machine.normalSpinsPerHour},
                            {"support", machine.supportSpinsPerHour}};
    if (machine.yuTime)
        json["yuTime"] = {{"after", machine.yuTime->after},
                          {"spins", machine.yuTime->spins},
                          {"countsJitan", machine.yuTime->countsJitan}};
    json["shop"] = {{"buyPrice", numberJson(machine.shop.buyPrice)},
                    {"sellPrice", numberJson(machine.shop.sellPrice)},
                    {"ownBallShare", numberJson(machine.shop.ownBallShare)}};
    return json.dump(2) + "\n";
}

} // namespace quilbo
