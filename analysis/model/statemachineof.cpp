#include "analysis/model/statemachineof.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "text/numbertext.h"

namespace quilbo {

namespace {

class StatesBuilder {
public:
    explicit StatesBuilder(const TableMachine& machine)
        : table_(machine) {
        for (const std::vector<HitRow>* rows : {&machine.normalTable, &machine.supportTable})
            for (const HitRow& row : *rows)
                if (row.share > 0)
                    noteMode(row);
        number();
    }

    StateMachine machine() const {
        StateMachine result;
        result.name = table_.name;
        result.englishName = table_.name;
        result.normalSpinsPerHour = table_.normalSpinsPerHour;
        result.supportSpinsPerHour = table_.supportSpinsPerHour;
        result.states.push_back(state(u8"通常", "normal", table_.normalOdds, false));
        result.states[0].hits = hitsOf(table_.normalTable);
        if (kakuhen_)
            result.states.push_back(supportState(u8"確変", "kakuhen", table_.supportOdds));
        addFixed(result, stLengths_, "ST", "ST", table_.supportOdds);
        addFixed(result, jitanLengths_, u8"時短", "jitan", table_.normalOdds);
        if (table_.yuTime) {
            MachineState yuTime = supportState(u8"遊タイム", "yu-time", table_.normalOdds);
            yuTime.end = StateEnd::afterSpins;
            yuTime.endsAfter = table_.yuTime->spins;
            result.yuTime = YuTimeRule{table_.yuTime->after, static_cast<int>(result.states.size()),
                                       table_.yuTime->countsJitan};
            result.states.push_back(yuTime);
        }
        return result;
    }

private:
    using Lengths = std::map<std::int64_t, int>; // spins to the state's index

    void noteMode(const HitRow& row) {
        switch (row.next) {
        case MachineMode::normal:
            break;
        case MachineMode::kakuhen:
            kakuhen_ = true;
            break;
        case MachineMode::st:
            stLengths_[row.spins] = 0;
            break;
        case MachineMode::jitan:
            jitanLengths_[row.spins] = 0;
            break;
        }
    }

    // The states' indices follow the order in which `machine` adds them.
    void number() {
        int next = kakuhen_ ? 2 : 1;
        for (Lengths* lengths : {&stLengths_, &jitanLengths_})
            for (auto& [spins, index] : *lengths)
                index = next++;
    }

    int indexOf(const HitRow& row) const {
        switch (row.next) {
        case MachineMode::normal:
            return 0;
        case MachineMode::kakuhen:
            return 1;
        case MachineMode::st:
            return stLengths_.at(row.spins);
        case MachineMode::jitan:
            return jitanLengths_.at(row.spins);
        }
        return 0;
    }

    std::vector<StateHit> hitsOf(const std::vector<HitRow>& rows) const {
        std::vector<StateHit> hits;
        for (const HitRow& row : rows)
            if (row.share > 0)
                hits.push_back({row.share, row.balls, indexOf(row), 0});
        return hits;
    }

    MachineState state(std::string name, std::string englishName, double odds, bool support) const {
        MachineState result;
        result.name = std::move(name);
        result.englishName = std::move(englishName);
        result.odds = odds;
        result.support = support;
        if (support)
            result.ballsPerSpin = table_.supportBallsPerSpin;
        return result;
    }

    MachineState supportState(std::string name, std::string englishName, double odds) const {
        MachineState result = state(std::move(name), std::move(englishName), odds, true);
        result.hits = hitsOf(table_.supportTable);
        return result;
    }

    // One state a length; the length joins the name where the tables give more than one.
    void addFixed(StateMachine& machine, const Lengths& lengths, const std::string& name,
                  const std::string& englishName, double odds) const {
        for (const auto& [spins, index] : lengths) {
            const std::string suffix = lengths.size() > 1 ? " " + formatNumber(spins) : "";
            MachineState fixed = supportState(name + suffix, englishName + suffix, odds);
            fixed.end = StateEnd::afterSpins;
            fixed.endsAfter = spins;
            machine.states.push_back(fixed);
        }
    }

    const TableMachine& table_;
    bool kakuhen_ = false;
    Lengths stLengths_;
    Lengths jitanLengths_;
};

// The spins per 1000 yen whose quotient gives `ballsPerSpin` exactly: the shortest decimal that
// does, else the nearest double that does.
double spinsGiving(double ballsPer1000Yen, double ballsPerSpin) {
    const double spins = ballsPer1000Yen / ballsPerSpin;
    if (!std::isfinite(spins) || spins <= 0)
        return spins;
    std::array<char, 32> text{};
    for (int digits = 1; digits <= 17; ++digits) {
        const auto end = std::to_chars(text.data(), text.data() + text.size(), spins,
                                       std::chars_format::general, digits)
                             .ptr;
        double shorter = 0;
        std::from_chars(text.data(), end, shorter);
        if (ballsPer1000Yen / shorter == ballsPerSpin)
            return shorter;
    }
    double below = spins;
    double above = spins;
    for (int step = 0; step < 4; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, HUGE_VAL);
        for (const double near : {below, above})
            if (ballsPer1000Yen / near == ballsPerSpin)
                return near;
    }
    return spins;
}

} // namespace

StateMachine stateMachineOf(const TableMachine& machine) {
    return StatesBuilder(machine).machine();
}

ShopTerms shopTermsOf(const TableMachine& machine) {
    ShopTerms shop;
    shop.buyPrice = machine.shop.buyPrice;
    shop.sellPrice = machine.shop.sellPrice;
    shop.ownBallShare = machine.shop.ownBallShare;
    // The options' machine buys whole balls only.
    if (machine.ballsPer1000Yen != shop.ballsPer1000Yen())
        shop.wholeBallsPer1000Yen = machine.ballsPer1000Yen;
    shop.spinsPer1000Yen = spinsGiving(shop.ballsPer1000Yen(), machine.normalBallsPerSpin);
    return shop;
}

} // namespace quilbo
