#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/batch/simulatedfigures.h"

namespace quilbo {

// A figure to `significant` digits, in plain digits but for the largest; "-" for none.
std::string figure(double value, int significant = 4);
std::string percent(double share, int significant = 4);
// Whole yen, never wrapped round nor held at a bound: with an exponent where too large.
std::string wholeYen(double yen);
// A chance as its odds 1/x.
std::string odds(double chance);
// A simulated value to four digits beside its error to two, in the unit `show` gives both.
std::string withError(const Estimate& estimate,
                      const std::function<std::string(double, int)>& show = figure);
std::string optionalFigure(const std::optional<double>& value, std::string_view none);

} // namespace quilbo
