#include "chart/chartnumber.h"

#include <algorithm>

#include "settings/numbertext.h"

namespace quilbo {

namespace {

// Groups the whole part of a plain decimal text, with or without a sign and a fraction.
std::string grouped(const std::string& plain) {
    const std::size_t signWidth = !plain.empty() && plain.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string text = plain.substr(0, signWidth);
    for (std::size_t index = signWidth; index < point; ++index) {
        if (index > signWidth && (point - index) % 3 == 0)
            text += ',';
        text += plain[index];
    }
    return text + plain.substr(point);
}

} // namespace

std::string groupedNumber(std::int64_t value) {
    return grouped(formatNumber(value));
}

std::string groupedNumber(double value) {
    return grouped(formatNumber(value));
}

} // namespace quilbo
