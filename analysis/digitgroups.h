#pragma once

#include <string>

namespace quilbo {

// A number text with "," between groups of three digits of its whole part: "-12778977.5"
// becomes "-12,778,977.5". Texts that hold no number pass unchanged.
std::string groupDigits(std::string numberText);

} // namespace quilbo
