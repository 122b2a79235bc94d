#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace quilbo {

// The largest integer not greater than `value`, clamped to the 64-bit range so that
// no settings value, however odd, can make a conversion undefined.
std::int64_t floorInt(double value);

// Rounds to `decimals` places; a value exactly halfway goes to the even neighbour.
double roundHalfEven(double value, int decimals);

std::string formatInteger(std::int64_t value);
// Shortest plain decimal that reads back to the same single (at most 7 significant digits).
std::string formatNumber(float value);
// Shortest plain decimal that reads back to the same double (at most 15 significant digits).
std::string formatNumber(double value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string formatNumber(T value) {
    // A seed may use all 64 bits; past the signed range the cast would show it negative.
    if constexpr (std::is_unsigned_v<T>)
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::to_string(value);
    return formatInteger(static_cast<std::int64_t>(value));
}

// A number text with "," between groups of three digits of its whole part: "-12778977.5"
// becomes "-12,778,977.5". Texts that hold no number pass unchanged.
std::string groupDigits(std::string numberText);

// The value of a number text: optional blanks, an optional sign, digits with at most one
// ".", an optional exponent, optional blanks. Overflow gives an infinity, underflow a zero.
std::optional<double> numberTextValue(std::string_view text);
bool isNumberText(std::string_view text);

// Each returns nothing when the text does not convert to the type.
std::optional<std::int16_t> parseShort(std::string_view text);
std::optional<float> parseSingle(std::string_view text);
std::optional<bool> parseBoolean(std::string_view text);
std::string formatBoolean(bool value);

} // namespace quilbo
