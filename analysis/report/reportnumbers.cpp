#include "analysis/report/reportnumbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "text/numbertext.h"

namespace quilbo {

namespace {

// Beyond it a double's digits are not all of a whole number's: figures go with an exponent.
constexpr double beyondPlainDigits = 1e15;

// floor(log10(|value|)) exactly, from the value's shortest decimal digits: the maths library's
// log10 next to a power of ten may differ from one platform to another.
int decimalExponent(double value) {
    if (value == 0)
        return 0;
    std::array<char, 32> text{};
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    const char* digits = std::find(text.data(), end, 'e') + 1;
    int exponent = 0;
    std::from_chars(*digits == '+' ? digits + 1 : digits, end, exponent);
    return exponent;
}

} // namespace

std::string figure(double value, int significant) {
    if (!std::isfinite(value))
        return "-";
    std::array<char, 64> text{};
    if (std::fabs(value) >= beyondPlainDigits) {
        std::snprintf(text.data(), text.size(), "%.*e", significant - 1, value);
        return text.data();
    }
    const int decimals = std::clamp(significant - 1 - decimalExponent(value), 0, 9);
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::string percent(double share, int significant) {
    return std::isfinite(share) ? figure(share * 100, significant) + "%" : "-";
}

std::string wholeYen(double yen) {
    if (!std::isfinite(yen))
        return "-";
    return std::fabs(yen) < beyondPlainDigits
               ? formatNumber(static_cast<std::int64_t>(std::llround(yen)))
               : figure(yen);
}

std::string odds(double chance) {
    return chance > 0 ? "1/" + figure(1 / chance, 4) : "-";
}

std::string withError(const Estimate& estimate,
                      const std::function<std::string(double, int)>& show) {
    if (!estimate.known())
        return "-";
    if (!std::isfinite(estimate.standardError))
        return show(estimate.value, 4);
    return show(estimate.value, 4) + " ± " + show(estimate.standardError, 2);
}

std::string optionalFigure(const std::optional<double>& value, std::string_view none) {
    return value ? figure(*value) : std::string(none);
}

} // namespace quilbo
