#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace quilbo {

// Keys stay in the order the reports set them, as their schemas list them.
using Json = nlohmann::ordered_json;

// A real in the shortest text that reads back to the same value, always with a point or an
// exponent; not-a-number and infinities become null.
Json real(double value);
// A single-precision setting by its own shortest text (2.3, not the double 2.299999952316284).
Json real(float value);

// Indented by two, one value a line, with a line end after the last brace.
std::string jsonText(const Json& json);

} // namespace quilbo
