#include "text/numbertext.h"

#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace quilbo {

// Truncation and a step down for negative fractions: the analysis floors a balance at every
// checkpoint, and std::floor is a library call on the baseline instruction set.
std::int64_t floorInt(double value) {
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value > -limit && value < limit) {
        const auto whole = static_cast<std::int64_t>(value);
        return static_cast<double>(whole) > value ? whole - 1 : whole;
    }
    if (std::isnan(value))
        return 0;
    return value > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
}

double roundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) // 2^52: already whole
        return value;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return rounded / scale;
}

std::string groupDigits(std::string numberText) {
    const std::size_t first = numberText.find_first_of("0123456789");
    if (first == std::string::npos)
        return numberText;
    std::size_t end = first;
    while (end < numberText.size() && std::isdigit(static_cast<unsigned char>(numberText[end])))
        ++end;
    for (std::size_t at = end; at > first + 3; at -= 3)
        numberText.insert(at - 3, 1, ',');
    return numberText;
}

std::string formatInteger(std::int64_t value) {
    return std::to_string(value);
}

namespace {

// Lays out scientific digits ("d.ddd" and a decimal exponent) as a plain decimal.
std::string plainDecimal(bool negative, std::string digits, int exponent) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, wholeDigits);
        text += '.';
        text += digits.substr(wholeDigits);
    }
    return text;
}

template <std::floating_point T> std::string formatReal(T value, int maxDigits) {
    assert(std::isfinite(value));
    if (value == 0)
        return "0"; // also for -0, which no reader expects to see signed
    std::array<char, 64> buffer{};
    std::to_chars_result written{};
    for (int digits = 1; digits <= maxDigits; ++digits) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, digits - 1);
        T readBack{};
        std::from_chars(buffer.data(), written.ptr, readBack);
        if (readBack == value)
            break;
    }
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    const bool negative = text.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    int exponent = 0;
    const std::string_view exponentText = text.substr(ePos + 1);
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    return plainDecimal(negative, std::move(digits), exponent);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of a well-formed number text, with the blanks and a "+" sign taken off.
struct NumberParts {
    bool negative = false;
    std::string_view unsignedText; // digits, point and exponent, as from_chars reads them
    int leadingDigitPower = 0;     // decimal power of the first non-zero digit
    bool allZero = true;
};

std::optional<NumberParts> splitNumberText(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    NumberParts parts;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    parts.unsignedText = text;
    std::size_t i = 0;
    int digitCount = 0;
    int pointCount = 0;
    int integerDigits = 0;
    int firstNonZero = -1; // position among all mantissa digits
    for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            if (++pointCount > 1)
                return std::nullopt;
            continue;
        }
        if (text[i] != '0' && firstNonZero < 0)
            firstNonZero = digitCount;
        ++digitCount;
        if (pointCount == 0)
            ++integerDigits;
    }
    if (digitCount == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        if (i == exponentStart)
            return std::nullopt;
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    parts.allZero = firstNonZero < 0;
    if (!parts.allZero)
        parts.leadingDigitPower = static_cast<int>(integerDigits - 1 - firstNonZero + exponent);
    return parts;
}

// from_chars takes no "+" in an exponent's place either way, but does take "e+5"; it refuses
// a value beyond the type's range, which we turn into an infinity or a zero.
template <std::floating_point T> std::optional<T> readNumber(std::string_view text) {
    const auto parts = splitNumberText(text);
    if (!parts)
        return std::nullopt;
    T value{};
    const char* first = parts->unsignedText.data();
    const char* last = first + parts->unsignedText.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = parts->leadingDigitPower > 0 ? std::numeric_limits<T>::infinity() : T{0};
    else if (error != std::errc{} || end != last)
        return std::nullopt;
    return parts->negative ? -value : value;
}

} // namespace

std::string formatNumber(float value) {
    return formatReal(value, 7);
}

std::string formatNumber(double value) {
    return formatReal(value, 15);
}

std::optional<double> numberTextValue(std::string_view text) {
    return readNumber<double>(text);
}

bool isNumberText(std::string_view text) {
    return splitNumberText(text).has_value();
}

std::optional<std::int16_t> parseShort(std::string_view text) {
    const auto value = numberTextValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value, 0);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<float> parseSingle(std::string_view text) {
    const auto value = readNumber<float>(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<bool> parseBoolean(std::string_view text) {
    if (text == "True")
        return true;
    if (text == "False")
        return false;
    return std::nullopt;
}

std::string formatBoolean(bool value) {
    return value ? "True" : "False";
}

} // namespace quilbo
