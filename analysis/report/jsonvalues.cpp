#include "analysis/report/jsonvalues.h"

#include <charconv>
#include <cmath>

namespace quilbo {

Json real(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

Json real(float value) {
    if (!std::isfinite(value))
        return nullptr;
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value);
    double asDouble = 0;
    std::from_chars(text, shortest.ptr, asDouble);
    return asDouble;
}

std::string jsonText(const Json& json) {
    // A text that is not UTF-8 cannot come from the files read; should one, it is not worth
    // losing the report over.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace quilbo
