#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/model/statemachine.h"

namespace quilbo {

// What a machine may hold: enough for any machine of a hall, little enough that every figure
// of a play stays well inside a 64-bit count of yen and every play ends soon.
namespace machineLimits {
inline constexpr std::size_t states = 64;
inline constexpr std::size_t hitsPerState = 32;
inline constexpr std::size_t eventsPerState = 16;
inline constexpr std::size_t nameBytes = 200;
// The most spins or hits a state lasts, and the most spins a 遊タイム waits.
inline constexpr std::int64_t count = 100'000;
inline constexpr double shareTolerance = 1e-9;
inline constexpr double mostOdds = 100'000;
inline constexpr double mostBalls = 100'000;     // a hit's or an event's, either way
inline constexpr double mostBallsPerSpin = 1000; // either way
inline constexpr double mostHitSeconds = 3600;
inline constexpr std::int64_t mostSpinsPerHour = 10'000;
// The prices and spins per 1000 yen keep a normal spin at 1000 yen at most and a ball's
// exchange at 1000 yen at most.
inline constexpr double leastBuyPrice = 0.01;
inline constexpr double leastSellPrice = 0.001;
inline constexpr double mostPrice = 1000;
inline constexpr double leastSpinsPer1000Yen = 1;
inline constexpr double mostSpinsPer1000Yen = 10'000;
inline constexpr double mostLossLimitYen = 100'000'000;
// A chain, from the first state with the support it enters to normal play again.
inline constexpr double mostMeanChainHits = 10'000;
inline constexpr double mostMeanChainSpins = 10'000'000;
} // namespace machineLimits

// Why a machine cannot be played: the field at fault, as a path such as
// "states[2].hits[1].share" or "shop.buyPrice", and what is wrong with it.
struct MachineFault {
    std::string field;
    std::string problem;

    std::string message() const;
};

// The first fault of a machine and its shop, field by field in the order of the model, then
// whether every state is reached, left and followed by normal play again, then whether a chain
// ends soon enough. A hit that leads back to a state that ends after a number of hits counts
// towards them; the last one leads where the state ends. For a chain's length the 遊タイム's
// count is taken to start with each stay.
std::optional<MachineFault> findMachineFault(const StateMachine& machine, const ShopTerms& shop);

// A number as a message quotes it: the shortest text that reads back as the same double, in
// plain digits while they are short (100000, 0.001), else with an exponent (1e-300).
std::string numberShown(double value);

// A text cut to 40 bytes at most, at a character's start, with "..." where it was cut.
std::string textShown(std::string_view text);

// What is wrong with a name shown to the player: empty, longer than `machineLimits::nameBytes`,
// not UTF-8, or holding a control character (C0, DEL or C1).
std::optional<std::string> nameProblem(std::string_view name);

} // namespace quilbo
