#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "analysis/report/jsonvalues.h"

namespace quilbo {
namespace {

// Keys in the order set, two spaces an indent, empty lists on one line.
TEST(JsonValues, WritesNestedValuesInTheirOrderWithIndents) {
    const Json json = {{"plays", -3},
                       {"share", real(0.25)},
                       {"single", real(67.1f)},
                       {"unknown", real(std::nan(""))},
                       {"complete", false},
                       {"name", "a\"b\\c\n"},
                       {"bins", Json::array({{{"from", 0}}})},
                       {"empty", Json::array()},
                       {"cycle", nullptr}};
    EXPECT_EQ(jsonText(json), "{\n"
                              "  \"plays\": -3,\n"
                              "  \"share\": 0.25,\n"
                              "  \"single\": 67.1,\n"
                              "  \"unknown\": null,\n"
                              "  \"complete\": false,\n"
                              "  \"name\": \"a\\\"b\\\\c\\n\",\n"
                              "  \"bins\": [\n"
                              "    {\n"
                              "      \"from\": 0\n"
                              "    }\n"
                              "  ],\n"
                              "  \"empty\": [],\n"
                              "  \"cycle\": null\n"
                              "}\n");
}

template <class Real> std::string writtenAlone(Real value) {
    const std::string text = jsonText(real(value));
    return text.substr(0, text.size() - 1);
}

// A reader must see the same type whatever the value, and get back the very double written.
TEST(JsonValues, RealsKeepTheirTypeAndReadBackExactly) {
    const std::vector<std::pair<double, std::string>> doubles{
        {8.0, "8.0"},
        {0.5, "0.5"},
        {-3262.713, "-3262.713"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {19.723577235772357, "19.723577235772357"},
        {1e300, "1e+300"},
        {5e-05, "5e-05"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(writtenAlone(value), text) << text;
        if (std::isfinite(value)) {
            EXPECT_EQ(std::stod(text), value) << text;
        }
    }
    const std::vector<std::pair<float, std::string>> singles{{67.1f, "67.1"},
                                                             {4.0f, "4.0"},
                                                             {2.3f, "2.3"},
                                                             {315.5f, "315.5"},
                                                             {199.8f, "199.8"},
                                                             {1e9f, "1000000000.0"},
                                                             {3.4028235e38f, "3.4028235e+38"}};
    for (const auto& [value, text] : singles) {
        EXPECT_EQ(writtenAlone(value), text) << text;
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

} // namespace
} // namespace quilbo
