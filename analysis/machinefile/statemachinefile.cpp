#include "analysis/machinefile/statemachinefile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/machinefile/jsonfields.h"
#include "analysis/machinefile/machinefile.h"
#include "analysis/model/machinefault.h"
#include "analysis/model/statemachineof.h"

namespace quilbo {

namespace {

using namespace jsonfields;

namespace limits = machineLimits;

// The states' names a message lists, longer than a value it shows.
constexpr std::size_t shownNamesBytes = 120;
// Inline objects and lists, such as a hit, that fit a line of this width.
constexpr std::size_t lineWidth = 100;

constexpr std::array<std::pair<std::string_view, PlayEnd>, 3> playEndNames{{
    {"hours", PlayEnd::afterHours},
    {"firstChain", PlayEnd::afterFirstChain},
    {"lossLimit", PlayEnd::atLossLimit},
}};

std::string indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

const Json& listOf(Fields& fields, std::string_view name, std::size_t fewest, std::size_t most,
                   std::string_view items) {
    const Json& value = fields.at(name);
    if (!value.is_array() || value.size() < fewest || value.size() > most)
        refuse(fields.pathOf(name), "is not a list of " + std::to_string(fewest) + " to " +
                                        std::to_string(most) + " " + std::string(items));
    return value;
}

// The file refers to states by their names, which are therefore read first and must differ.
class StateNames {
public:
    StateNames(const Json& states, const std::string& path) {
        for (std::size_t i = 0; i < states.size(); ++i) {
            Fields state(states[i], indexed(path, i));
            std::string name = state.name("name");
            for (std::size_t earlier = 0; earlier < names_.size(); ++earlier)
                if (names_[earlier] == name)
                    refuse(state.pathOf("name"),
                           jsonText(name) + " is the name of " + indexed(path, earlier) + " too");
            names_.push_back(std::move(name));
        }
    }

    int indexOf(const Json& value, const std::string& path) const {
        if (value.is_string())
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (value.get<std::string>() == names_[i])
                    return static_cast<int>(i);
        std::string all;
        for (const std::string& name : names_)
            all += (all.empty() ? "" : ", ") + name;
        refuse(path,
               jsonText(value) + " is not the name of a state: " + shown(all, shownNamesBytes));
    }

private:
    std::vector<std::string> names_;
};

void checkShares(double shares, const std::string& path) {
    if (std::fabs(shares - 1.0) > limits::shareTolerance)
        refuse(path, "the shares add up to " + numberText(shares) + ", not 1");
}

std::vector<StateHit> hitsOf(Fields& state, const StateNames& names) {
    const Json& list = listOf(state, "hits", 1, limits::hitsPerState, "hits");
    const std::string path = state.pathOf("hits");
    std::vector<StateHit> hits;
    double shares = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], indexed(path, i));
        StateHit hit;
        hit.share = fields.number("share", 0, 1);
        hit.balls = fields.number("balls", -limits::mostBalls, limits::mostBalls);
        hit.next = names.indexOf(fields.at("next"), fields.pathOf("next"));
        if (fields.has("seconds"))
            hit.seconds = fields.number("seconds", 0, limits::mostHitSeconds);
        fields.noOthers();
        shares += hit.share;
        hits.push_back(hit);
    }
    checkShares(shares, path);
    return hits;
}

std::vector<SpinEvent> eventsOf(Fields& state, const StateNames& names) {
    const Json& list = listOf(state, "events", 0, limits::eventsPerState, "events");
    const std::string path = state.pathOf("events");
    std::vector<SpinEvent> events;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], indexed(path, i));
        SpinEvent event;
        event.chance = fields.number("chance", 0, 1);
        event.balls = fields.number("balls", -limits::mostBalls, limits::mostBalls);
        event.next = names.indexOf(fields.at("next"), fields.pathOf("next"));
        fields.noOthers();
        events.push_back(event);
    }
    return events;
}

void readEnd(Fields& state, const StateNames& names, MachineState& into) {
    Fields end(state.at("end"), state.pathOf("end"));
    const bool afterSpins = end.has("afterSpins");
    if (afterSpins == end.has("afterHits"))
        refuse(state.pathOf("end"), "give either afterSpins or afterHits");
    into.end = afterSpins ? StateEnd::afterSpins : StateEnd::afterHits;
    into.endsAfter = afterSpins ? end.whole("afterSpins", 1, limits::count)
                                : end.whole("afterHits", 1, limits::count);
    into.endsIn = names.indexOf(end.at("endsIn"), end.pathOf("endsIn"));
    end.noOthers();
}

MachineState stateOf(const Json& value, const std::string& path, const StateNames& names) {
    Fields fields(value, path);
    MachineState state;
    state.name = fields.name("name");
    state.englishName = fields.name("englishName");
    state.odds = fields.number("odds", 1, limits::mostOdds);
    state.support = fields.truth("support");
    if (state.support)
        state.ballsPerSpin =
            fields.number("ballsPerSpin", -limits::mostBallsPerSpin, limits::mostBallsPerSpin);
    else if (fields.has("ballsPerSpin"))
        refuse(fields.pathOf("ballsPerSpin"),
               "is for a state with the support: without it a spin costs what "
               "shop.spinsPer1000Yen makes it cost");
    if (fields.has("spinsPerHour"))
        state.spinsPerHour = fields.whole("spinsPerHour", 1, limits::mostSpinsPerHour);
    if (fields.has("end"))
        readEnd(fields, names, state);
    state.hits = hitsOf(fields, names);
    if (fields.has("events"))
        state.events = eventsOf(fields, names);
    fields.noOthers();
    return state;
}

YuTimeRule yuTimeOf(Fields& machine, const StateNames& names) {
    Fields fields(machine.at("yuTime"), "yuTime");
    YuTimeRule rule;
    rule.after = fields.whole("after", 1, limits::count);
    rule.state = names.indexOf(fields.at("state"), fields.pathOf("state"));
    if (rule.state == 0)
        refuse(fields.pathOf("state"),
               jsonText(fields.at("state")) + " is normal play, which the 遊タイム cannot enter");
    if (fields.has("countsSupportSpins"))
        rule.countsSupportSpins = fields.truth("countsSupportSpins");
    fields.noOthers();
    return rule;
}

ShopTerms shopOf(Fields& machine) {
    Fields fields(machine.at("shop"), "shop");
    ShopTerms shop;
    shop.buyPrice = fields.number("buyPrice", limits::leastBuyPrice, limits::mostPrice);
    if (fields.has("sellPrice") == fields.has("ballsPer100Yen"))
        refuse("shop.sellPrice", "give either sellPrice or ballsPer100Yen");
    shop.sellPrice = fields.has("sellPrice")
                         ? fields.number("sellPrice", limits::leastSellPrice, limits::mostPrice)
                         : 100.0 / fields.number("ballsPer100Yen", 100.0 / limits::mostPrice,
                                                 100.0 / limits::leastSellPrice);
    shop.spinsPer1000Yen =
        fields.number("spinsPer1000Yen", limits::leastSpinsPer1000Yen, limits::mostSpinsPer1000Yen);
    shop.ownBallShare = fields.number("ownBallShare", 0, 1);
    if (fields.has("wholeBallsPer1000Yen"))
        shop.wholeBallsPer1000Yen = static_cast<double>(fields.whole(
            "wholeBallsPer1000Yen", 1, static_cast<std::int64_t>(1000 / limits::leastBuyPrice)));
    if (fields.has("playEnd")) {
        const Json& value = fields.at("playEnd");
        const auto named = std::find_if(playEndNames.begin(), playEndNames.end(), [&](auto& end) {
            return value.is_string() && value.get<std::string>() == end.first;
        });
        if (named == playEndNames.end())
            refuse("shop.playEnd", jsonText(value) + " is not one of hours, firstChain, lossLimit");
        shop.playEnd = named->second;
    }
    if (shop.playEnd == PlayEnd::atLossLimit)
        shop.lossLimitYen = fields.number("lossLimitYen", 1, limits::mostLossLimitYen);
    else if (fields.has("lossLimitYen"))
        refuse("shop.lossLimitYen", "is for a play that ends at a loss limit (playEnd lossLimit)");
    fields.noOthers();
    return shop;
}

MachineDocument documentOf(Fields& fields) {
    MachineDocument document;
    StateMachine& machine = document.machine;
    machine.name = fields.name("name");
    machine.englishName = fields.name("englishName");
    {
        Fields perHour(fields.at("spinsPerHour"), "spinsPerHour");
        machine.normalSpinsPerHour = perHour.whole("normal", 1, limits::mostSpinsPerHour);
        machine.supportSpinsPerHour = perHour.whole("support", 1, limits::mostSpinsPerHour);
        perHour.noOthers();
    }
    const Json& states = listOf(fields, "states", 1, limits::states, "states");
    const StateNames names(states, "states");
    for (std::size_t i = 0; i < states.size(); ++i)
        machine.states.push_back(stateOf(states[i], indexed("states", i), names));
    if (fields.has("yuTime"))
        machine.yuTime = yuTimeOf(fields, names);
    document.shop = shopOf(fields);
    fields.noOthers();
    return document;
}

StateMachineFileResult firstVersionDocument(std::string_view text) {
    MachineFileResult read = readMachineFile(text);
    if (auto* error = std::get_if<MachineFileError>(&read))
        return std::move(*error);
    const TableMachine& machine = std::get<TableMachine>(read);
    return MachineDocument{stateMachineOf(machine), shopTermsOf(machine)};
}

std::string shortestText(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

// The exchange as balls per 100 yen where that is the shorter way to give the very sell price:
// 28, not 3.5714285714285716.
void putExchange(OrderedJson& shop, double sellPrice) {
    const std::string balls = shortestText(100.0 / sellPrice);
    double shortBalls = 0;
    std::from_chars(balls.data(), balls.data() + balls.size(), shortBalls);
    if (100.0 / shortBalls == sellPrice && balls.size() < shortestText(sellPrice).size())
        shop["ballsPer100Yen"] = numberJson(shortBalls);
    else
        shop["sellPrice"] = numberJson(sellPrice);
}

OrderedJson shopJson(const ShopTerms& terms) {
    OrderedJson shop;
    shop["buyPrice"] = numberJson(terms.buyPrice);
    putExchange(shop, terms.sellPrice);
    shop["spinsPer1000Yen"] = numberJson(terms.spinsPer1000Yen);
    shop["ownBallShare"] = numberJson(terms.ownBallShare);
    if (terms.wholeBallsPer1000Yen > 0)
        shop["wholeBallsPer1000Yen"] = numberJson(terms.wholeBallsPer1000Yen);
    for (const auto& [name, end] : playEndNames)
        if (end == terms.playEnd)
            shop["playEnd"] = name;
    if (terms.playEnd == PlayEnd::atLossLimit)
        shop["lossLimitYen"] = numberJson(terms.lossLimitYen);
    return shop;
}

OrderedJson stateJson(const MachineState& state, const StateMachine& machine) {
    const auto nameOf = [&](int index) {
        return machine.states.at(static_cast<std::size_t>(index)).name;
    };
    OrderedJson json;
    json["name"] = state.name;
    json["englishName"] = state.englishName;
    json["odds"] = numberJson(state.odds);
    json["support"] = state.support;
    if (state.support)
        json["ballsPerSpin"] = numberJson(state.ballsPerSpin);
    if (state.spinsPerHour != 0)
        json["spinsPerHour"] = state.spinsPerHour;
    if (state.end != StateEnd::never)
        json["end"] = {
            {state.end == StateEnd::afterSpins ? "afterSpins" : "afterHits", state.endsAfter},
            {"endsIn", nameOf(state.endsIn)}};
    OrderedJson& hits = json["hits"] = OrderedJson::array();
    for (const StateHit& hit : state.hits) {
        OrderedJson row = {{"share", numberJson(hit.share)},
                           {"balls", numberJson(hit.balls)},
                           {"next", nameOf(hit.next)}};
        if (hit.seconds != 0)
            row["seconds"] = numberJson(hit.seconds);
        hits.push_back(std::move(row));
    }
    if (!state.events.empty()) {
        OrderedJson& events = json["events"] = OrderedJson::array();
        for (const SpinEvent& event : state.events)
            events.push_back({{"chance", numberJson(event.chance)},
                              {"balls", numberJson(event.balls)},
                              {"next", nameOf(event.next)}});
    }
    return json;
}

std::string scalarText(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Two spaces a level, with an object or a list of plain values on one line where it fits, as
// a hand-written file has a hit.
void putLaidOut(std::string& out, const OrderedJson& value, std::size_t indent) {
    if (!value.is_structured()) {
        out += scalarText(value);
        return;
    }
    const bool object = value.is_object();
    const auto keyOf = [&](const auto& item) {
        return object ? scalarText(OrderedJson(item.key())) + ": " : std::string();
    };
    bool flat = true;
    std::string line;
    for (const auto& item : value.items()) {
        flat = flat && !item.value().is_structured();
        line += (line.empty() ? "" : ", ") + keyOf(item) + scalarText(item.value());
    }
    const std::string open = object ? "{" : "[";
    const std::string close = object ? "}" : "]";
    if (value.empty()) {
        out += open + close;
        return;
    }
    if (flat && indent + line.size() + 4 <= lineWidth) {
        out += open + " " + line + " " + close;
        return;
    }
    out += open + "\n";
    bool first = true;
    for (const auto& item : value.items()) {
        out += (first ? "" : ",\n") + std::string(indent + 2, ' ') + keyOf(item);
        putLaidOut(out, item.value(), indent + 2);
        first = false;
    }
    out += "\n" + std::string(indent, ' ') + close;
}

} // namespace

StateMachineFileResult readStateMachineFile(std::string_view text) {
    auto parsed = parsedJson(text);
    if (auto* error = std::get_if<MachineFileError>(&parsed))
        return std::move(*error);
    const Json& json = std::get<Json>(parsed);
    StateMachineFileResult read;
    try {
        Fields fields(json, "");
        const Json& schema = fields.at("schema");
        const auto is = [&](std::string_view name) {
            return schema.is_string() && schema.get<std::string>() == name;
        };
        if (!is(stateMachineFileSchema) && !is(machineFileSchema))
            refuse("schema", jsonText(schema) + " is not \"" + std::string(stateMachineFileSchema) +
                                 "\" or \"" + std::string(machineFileSchema) + "\"");
        read = is(machineFileSchema) ? firstVersionDocument(text) : documentOf(fields);
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
    if (const auto* document = std::get_if<MachineDocument>(&read))
        if (std::optional<MachineFault> fault = findMachineFault(document->machine, document->shop))
            return MachineFileError{std::move(fault->field), std::move(fault->problem)};
    return read;
}

std::string stateMachineFileText(const MachineDocument& document) {
    const StateMachine& machine = document.machine;
    OrderedJson json;
    json["schema"] = stateMachineFileSchema;
    json["name"] = machine.name;
    json["englishName"] = machine.englishName;
    json["spinsPerHour"] = {{"normal", machine.normalSpinsPerHour},
                            {"support", machine.supportSpinsPerHour}};
    OrderedJson& states = json["states"] = OrderedJson::array();
    for (const MachineState& state : machine.states)
        states.push_back(stateJson(state, machine));
    if (machine.yuTime)
        json["yuTime"] = {
            {"after", machine.yuTime->after},
            {"state", machine.states.at(static_cast<std::size_t>(machine.yuTime->state)).name},
            {"countsSupportSpins", machine.yuTime->countsSupportSpins}};
    json["shop"] = shopJson(document.shop);
    std::string text;
    putLaidOut(text, json, 0);
    return text + "\n";
}

} // namespace quilbo
