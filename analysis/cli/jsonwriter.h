#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilbo {

// Builds indented JSON. Inside an object every call names its key; inside an array, and for
// the outermost value, the key is left empty.
class JsonWriter {
public:
    void beginObject(std::string_view key = {});
    void endObject();
    void beginArray(std::string_view key);
    void endArray();
    // A real, in the shortest text that reads back to the same value at its precision and
    // always with a point or an exponent; not-a-number and infinities become null.
    void number(std::string_view key, double value);
    void number(std::string_view key, float value);
    void integer(std::string_view key, std::int64_t value);
    void boolean(std::string_view key, bool value);
    void text(std::string_view key, std::string_view value);
    void null(std::string_view key);

    std::string finish();

private:
    void begin(std::string_view key, char bracket);
    void end(char bracket);
    void element(std::string_view key);
    void indent();
    void quoted(std::string_view value);

    std::string out_;
    std::vector<bool> empty_; // per open object or array: nothing written into it yet
};

} // namespace quilbo
