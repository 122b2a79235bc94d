#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/model/tablemachine.h"

namespace quilbo::testing {

inline TableMachine tableMachine(std::string name, double normalOdds, double supportOdds,
                                 std::vector<HitRow> normalTable, std::vector<HitRow> supportTable,
                                 std::optional<YuTime> yuTime = std::nullopt) {
    TableMachine machine;
    machine.name = std::move(name);
    machine.normalOdds = normalOdds;
    machine.supportOdds = supportOdds;
    machine.normalTable = std::move(normalTable);
    machine.supportTable = std::move(supportTable);
    machine.ballsPer1000Yen = 250;
    machine.normalBallsPerSpin = 250.0 / 18.0;
    machine.supportBallsPerSpin = -0.3;
    machine.normalSpinsPerHour = 230;
    machine.supportSpinsPerHour = 600;
    machine.yuTime = yuTime;
    machine.shop = {4.0, 3.57, 0.5};
    return machine;
}

constexpr MachineMode normal = MachineMode::normal;
constexpr MachineMode kakuhen = MachineMode::kakuhen;
constexpr MachineMode st = MachineMode::st;
constexpr MachineMode jitan = MachineMode::jitan;

// Machines of every type the model describes, with short odds where a long one would only
// make the run slower.
inline std::vector<TableMachine> machinesOfEveryType() {
    std::vector<TableMachine> machines{
        tableMachine("LoopKakuhenWithJitan", 99.9, 9.9,
                     {{0.5, 1500, kakuhen, 0}, {0.5, 450, jitan, 100}},
                     {{0.65, 1500, kakuhen, 0}, {0.35, 1500, jitan, 100}}),
        tableMachine("StAndJitanWithYuTime", 99.8, 24.5,
                     {{0.5, 450, st, 30}, {0.5, 450, jitan, 30}},
                     {{0.8, 1400, st, 30}, {0.2, 450, st, 30}}, YuTime{150, 200}),
        tableMachine("LightWithYuTime", 39.9, 9.5, {{0.3, 600, st, 10}, {0.7, 300, jitan, 20}},
                     {{0.5, 900, st, 10}, {0.5, 300, normal, 0}}, YuTime{60, 40}),
        tableMachine("EveryHitBackToNormal", 59.5, 10, {{1.0, 1500, normal, 0}},
                     {{1.0, 1500, normal, 0}}),
        tableMachine("SupportHitsEverySpin", 29.9, 1.0, {{0.5, 300, kakuhen, 0}, {0.5, 300, st, 3}},
                     {{0.3, 100, kakuhen, 0}, {0.3, 100, st, 3}, {0.4, 100, jitan, 1}},
                     YuTime{1, 1}),
    };
    machines.push_back(tableMachineFor(SettingsRecord{}));
    machines.back().name = "OptionsMachine";
    machines[2].supportBallsPerSpin = 2.5;
    machines[2].shop = {4.0, 2.5, 0.0};
    machines[4].supportBallsPerSpin = 0;
    machines[4].shop = {4.0, 4.0, 1.0};
    // The 遊タイム's count: through a 時短, cut short by it, or kept to spins without support.
    machines.push_back(tableMachine("JitanCountsTowardsYuTime", 39.9, 9.5,
                                    {{0.5, 300, jitan, 20}, {0.5, 600, st, 10}},
                                    {{0.5, 900, st, 10}, {0.5, 300, jitan, 20}}, YuTime{50, 30}));
    machines.push_back(tableMachine("LoopWithYuTimeWithinJitan", 49.9, 9.9, {{1.0, 300, jitan, 20}},
                                    {{0.65, 900, kakuhen, 0}, {0.35, 300, jitan, 20}},
                                    YuTime{10, 25}));
    machines.push_back(
        tableMachine("YuTimeCountsOnlyWithoutSupport", 39.9, 9.5, {{1.0, 300, jitan, 20}},
                     {{0.6, 500, kakuhen, 0}, {0.4, 300, jitan, 20}}, YuTime{15, 30, false}));
    machines.push_back(tableMachineFor(SettingsRecord{}));
    machines.back().name = "OptionsMachineWithYuTime";
    machines.back().yuTime = YuTime{1, 100};
    return machines;
}

inline std::string tableMachineName(const ::testing::TestParamInfo<TableMachine>& info) {
    return info.param.name;
}

} // namespace quilbo::testing

namespace quilbo {
inline void PrintTo(const TableMachine& machine, std::ostream* out) {
    *out << machine.name;
}
} // namespace quilbo
