#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/numbertext.h"

namespace quilbo {
namespace {

TEST(FloorInt, RoundsTowardsMinusInfinityAndClampsToTheRange) {
    EXPECT_EQ(floorInt(2.9), 2);
    EXPECT_EQ(floorInt(-2.1), -3);
    EXPECT_EQ(floorInt(-0.0), 0);
    EXPECT_EQ(floorInt(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(floorInt(-1e30), std::numeric_limits<std::int64_t>::min());
}

TEST(FloorInt, AgreesWithTheLibrarysFloorAtTheEdges) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double twoTo63 = std::ldexp(1.0, 63);
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {-3.0, -3},
        {-0.5, -1},
        {std::nextafter(0.0, -1.0), -1},
        {std::ldexp(1.0, 52) + 1, (std::int64_t{1} << 52) + 1},
        {-std::ldexp(1.0, 51) - 0.5, -(std::int64_t{1} << 51) - 1},
        {std::nextafter(twoTo63, 0.0), highest - 1023},
        {twoTo63, highest},
        {-twoTo63, lowest},
        {std::nextafter(-twoTo63, 0.0), lowest + 1024},
        {std::nextafter(-twoTo63, -infinity), lowest},
        {infinity, highest},
        {-infinity, lowest},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floorInt(c.value), c.expected) << c.value;
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
    const RoundCase c = GetParam();
    EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.25, 1, 0.2}, RoundCase{0.75, 1, 0.8},
                                           RoundCase{12.5, 0, 12}, RoundCase{13.5, 0, 14},
                                           RoundCase{-12.5, 0, -12}, RoundCase{-0.75, 1, -0.8},
                                           RoundCase{2.25, 1, 2.2}, RoundCase{2.75, 1, 2.8},
                                           RoundCase{0.0514, 1, 0.1}, RoundCase{0.048, 1, 0},
                                           RoundCase{12.5000001, 0, 13},
                                           RoundCase{1e300, 1, 1e300}));

struct FloatText {
    float value;
    const char* text;
};

class FormatSingleTest : public ::testing::TestWithParam<FloatText> {};

TEST_P(FormatSingleTest, GivesTheShortestPlainText) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatSingleTest,
    ::testing::Values(FloatText{67.1f, "67.1"}, FloatText{315.5f, "315.5"}, FloatText{4.0f, "4"},
                      FloatText{2.3f, "2.3"}, FloatText{0.25f, "0.25"}, FloatText{-2.5f, "-2.5"},
                      FloatText{1.6f, "1.6"}, FloatText{0.1f, "0.1"}, FloatText{-0.0f, "0"},
                      FloatText{100.0f, "100"}, FloatText{1e20f, "100000000000000000000"},
                      FloatText{1.5e-7f, "0.00000015"}, FloatText{16777216.0f, "16777220"},
                      FloatText{1.0f / 3.0f, "0.3333333"}, FloatText{123456.7f, "123456.7"}));

struct DoubleText {
    double value;
    const char* text;
};

class FormatDoubleTest : public ::testing::TestWithParam<DoubleText> {};

TEST_P(FormatDoubleTest, GivesTheShortestPlainText) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDoubleTest,
    ::testing::Values(DoubleText{12.0, "12"}, DoubleText{6.7, "6.7"}, DoubleText{0.1, "0.1"},
                      DoubleText{0.0, "0"}, DoubleText{0.1 + 0.2, "0.3"},
                      DoubleText{-1234.5, "-1234.5"}, DoubleText{1e-10, "0.0000000001"},
                      DoubleText{2.5e21, "2500000000000000000000"},
                      DoubleText{1.0 / 3.0, "0.333333333333333"},
                      DoubleText{static_cast<double>(67.1f), "67.0999984741211"}));

TEST(FormatInteger, IsPlainDecimal) {
    EXPECT_EQ(formatNumber(0), "0");
    EXPECT_EQ(formatNumber(std::int16_t{-20}), "-20");
    EXPECT_EQ(formatNumber(std::int64_t{9000000000}), "9000000000");
    EXPECT_EQ(formatNumber(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(formatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class NumberTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberTextTest, ReadsTheGrammar) {
    const ParseCase c = GetParam();
    EXPECT_EQ(numberTextValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(isNumberText(c.text), c.value.has_value()) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Good, NumberTextTest,
    ::testing::Values(ParseCase{"24", 24}, ParseCase{"  24  ", 24}, ParseCase{"\t-3\t", -3},
                      ParseCase{"+7", 7}, ParseCase{"024", 24}, ParseCase{"24.7", 24.7},
                      ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{"-.5", -0.5},
                      ParseCase{"1e3", 1000}, ParseCase{"1E+3", 1000}, ParseCase{"2.5e-1", 0.25},
                      ParseCase{"0e999999", 0},
                      ParseCase{"1e999", std::numeric_limits<double>::infinity()},
                      ParseCase{"-1e999", -std::numeric_limits<double>::infinity()},
                      ParseCase{"1e-999", 0}));

INSTANTIATE_TEST_SUITE_P(
    Bad, NumberTextTest,
    ::testing::Values(ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{".", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                      ParseCase{"1e", std::nullopt}, ParseCase{"1e+", std::nullopt},
                      ParseCase{"e5", std::nullopt}, ParseCase{"1 2", std::nullopt},
                      ParseCase{"+-1", std::nullopt}, ParseCase{"0x10", std::nullopt},
                      ParseCase{"1,000", std::nullopt}, ParseCase{"inf", std::nullopt},
                      ParseCase{"nan", std::nullopt}, ParseCase{"２４", std::nullopt},
                      ParseCase{"24円", std::nullopt}));

TEST(ParseShort, RoundsHalvesToEvenWithinSixteenBits) {
    EXPECT_EQ(parseShort("24.5"), 24);
    EXPECT_EQ(parseShort("25.5"), 26);
    EXPECT_EQ(parseShort("24.7"), 25);
    EXPECT_EQ(parseShort("-2.5"), -2);
    EXPECT_EQ(parseShort("32767.4"), 32767);
    EXPECT_EQ(parseShort("-32768.5"), -32768);
    EXPECT_EQ(parseShort("32767.5"), std::nullopt);
    EXPECT_EQ(parseShort("-32769"), std::nullopt);
    EXPECT_EQ(parseShort("1e999"), std::nullopt);
    EXPECT_EQ(parseShort("abc"), std::nullopt);
}

TEST(ParseSingle, RoundsToTheNearestFiniteSingle) {
    EXPECT_EQ(parseSingle("67.1"), 67.1f);
    EXPECT_EQ(parseSingle(" 2.3 "), 2.3f);
    EXPECT_EQ(parseSingle("3.4028234e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(parseSingle("3.5e38"), std::nullopt);
    EXPECT_EQ(parseSingle("1e999"), std::nullopt);
    EXPECT_EQ(parseSingle("1e-60"), 0.0f);
    EXPECT_EQ(parseSingle("x"), std::nullopt);
    // Written and read again, a single keeps its text.
    for (const char* text : {"67.1", "315.5", "2.3", "0.1", "1.6", "99.99"})
        EXPECT_EQ(formatNumber(*parseSingle(text)), text);
}

TEST(ParseBoolean, TakesOnlyTheTwoWords) {
    EXPECT_EQ(parseBoolean("True"), true);
    EXPECT_EQ(parseBoolean("False"), false);
    EXPECT_EQ(parseBoolean("true"), std::nullopt);
    EXPECT_EQ(parseBoolean("1"), std::nullopt);
    EXPECT_EQ(parseBoolean(" True"), std::nullopt);
    EXPECT_EQ(formatBoolean(true), "True");
    EXPECT_EQ(formatBoolean(false), "False");
}

} // namespace
} // namespace quilbo
