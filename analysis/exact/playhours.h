#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/model/statemachine.h"

namespace quilbo {

// The expected yen of a play sat down at normal play with each of `counters` spins towards
// the 遊タイム since the last hit, until `hours` of play are over, or sooner at the end of the
// first chain where the shop's play ends there: the hours timed as a simulated play times
// them, in ticks of its spins and its hits' rounds, and a chain under way then cut as a
// simulated play is cut. Its time grows in proportion to the hours. None for hours below 0 or
// not finite, a play that ends at a loss limit, or a machine that takes more values than the
// solver keeps: long stays with events that lead away from states that count towards the
// 遊タイム.
std::optional<std::vector<double>> yenForHours(const StateMachine& machine, const ShopTerms& shop,
                                               double hours,
                                               const std::vector<std::int64_t>& counters);

} // namespace quilbo
