#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "analysis/cli/jsonwriter.h"

namespace quilbo {
namespace {

TEST(JsonWriter, WritesNestedValuesWithCommasAndIndents) {
    JsonWriter json;
    json.beginObject();
    json.integer("plays", -3);
    json.number("share", 0.25);
    json.number("single", 67.1f);
    json.number("unknown", std::nan(""));
    json.boolean("complete", false);
    json.text("name", "a\"b\\c\n");
    json.beginArray("bins");
    json.beginObject();
    json.integer("from", 0);
    json.endObject();
    json.endArray();
    json.beginArray("empty");
    json.endArray();
    json.null("cycle");
    json.endObject();
    EXPECT_EQ(json.finish(), "{\n"
                             "  \"plays\": -3,\n"
                             "  \"share\": 0.25,\n"
                             "  \"single\": 67.1,\n"
                             "  \"unknown\": null,\n"
                             "  \"complete\": false,\n"
                             "  \"name\": \"a\\\"b\\\\c\\u000a\",\n"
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
    JsonWriter json;
    json.beginArray({});
    json.number({}, value);
    json.endArray();
    std::string text = json.finish();
    return text.substr(4, text.size() - 7); // inside "[\n  " and "\n]\n"
}

// A reader must see the same type whatever the value, and get back the very double written.
TEST(JsonWriter, RealsKeepTheirTypeAndReadBackExactly) {
    const std::vector<std::pair<double, std::string>> doubles{
        {8.0, "8.0"},
        {0.5, "0.5"},
        {-3262.713, "-3262.713"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {19.723577235772357, "19.723577235772357"},
        {1e300, "1e+300"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(writtenAlone(value), text) << text;
        if (std::isfinite(value)) {
            EXPECT_EQ(std::stod(text), value) << text;
        }
    }
    const std::vector<std::pair<float, std::string>> singles{
        {67.1f, "67.1"}, {4.0f, "4.0"}, {2.3f, "2.3"}, {315.5f, "315.5"}};
    for (const auto& [value, text] : singles)
        EXPECT_EQ(writtenAlone(value), text) << text;
}

} // namespace
} // namespace quilbo
