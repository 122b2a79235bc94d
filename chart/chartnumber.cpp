#include "chart/chartnumber.h"

#include "text/numbertext.h"

namespace quilbo {

std::string groupedNumber(std::int64_t value) {
    return groupDigits(formatNumber(value));
}

std::string groupedNumber(double value) {
    return groupDigits(formatNumber(value));
}

} // namespace quilbo
