#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace quilbo
