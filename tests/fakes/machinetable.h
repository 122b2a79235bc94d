#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace quilbo::testing {

struct NamedMachine {
    std::string name;
    SettingsRecord settings;
};

inline void PrintTo(const NamedMachine& machine, std::ostream* out) {
    *out << machine.name;
}

inline SettingsRecord changed(const std::function<void(SettingsRecord&)>& change) {
    SettingsRecord settings;
    change(settings);
    return settings;
}

// The first-run machine and the ones at the edges of the draw and of the ball accounting.
inline std::vector<NamedMachine> edgeMachines() {
    return {
        {"Defaults", SettingsRecord{}},
        {"NormalRange7OnlyKakuhenHits", changed([](SettingsRecord& s) { s.normalOdds = 3.5f; })},
        {"NormalRange14OnlyKakuhenHits", changed([](SettingsRecord& s) { s.normalOdds = 7.2f; })},
        {"KakuhenRange9", changed([](SettingsRecord& s) { s.kakuhenOdds = 4.5f; })},
        {"KakuhenRange6NeverHits", changed([](SettingsRecord& s) {
             s.normalOdds = 40.0f;
             s.kakuhenOdds = 3.0f;
         })},
        {"KakuhenRange14NeverEnds", changed([](SettingsRecord& s) {
             s.normalOdds = 40.0f;
             s.kakuhenOdds = 7.0f;
         })},
        {"NegativeKakuhenCost", changed([](SettingsRecord& s) { s.kakuhenBallsPerSpin = -5; })},
        {"CostAboveThreshold", changed([](SettingsRecord& s) {
             s.buyPrice = 1.0f;
             s.spinsPer1000Yen = 10;
         })},
        {"PurchaseBelowThreshold", changed([](SettingsRecord& s) {
             s.buyPrice = 100.0f; // 10 balls for 1000 yen, 10 balls a spin
             s.spinsPer1000Yen = 1;
             s.kakuhenBallsPerSpin = 20;
         })},
    };
}

inline std::string machineName(const ::testing::TestParamInfo<NamedMachine>& info) {
    return info.param.name;
}

} // namespace quilbo::testing
