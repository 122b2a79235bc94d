#include <gtest/gtest.h>

#include "chart/chartnumber.h"

using quilbo::groupedNumber;

namespace {

TEST(ChartNumber, WholeNumbersGroupTheirDigitsInThrees) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},       {999, "999"},        {1000, "1,000"},          {-1000, "-1,000"},
        {-999, "-999"}, {123456, "123,456"}, {-1234567, "-1,234,567"}, {10000000, "10,000,000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(groupedNumber(std::int64_t{value}), text);
}

TEST(ChartNumber, RealsGroupTheirWholePartOnly) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {2.0, "2"},
        {999.5, "999.5"},
        {1234.5, "1,234.5"},
        {-63338.0, "-63,338"},
        {150000.0, "150,000"},
        {-1234567.125, "-1,234,567.125"},
        {12778977.0, "12,778,977"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(groupedNumber(value), text) << value;
}

} // namespace
