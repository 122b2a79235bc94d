#pragma once

#include <cstdint>
#include <string>

namespace quilbo {

// The text of a number on a chart, in its axis labels and captions: digits in groups of
// three ("-1,234,567"), and a real in its shortest plain decimal form ("1,234.5").
std::string groupedNumber(std::int64_t value);
std::string groupedNumber(double value);

} // namespace quilbo
