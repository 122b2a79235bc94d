/*
 * Builds indented JSON in one string. Every value passes through element(), which puts the comma,
 * line break and key before it. The stack empty_ holds one flag per open container, true until its
 * first element, and its size is the nesting depth, so each begin call needs its matching end
 * call.
 */
#include "analysis/cli/jsonwriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "settings/numbertext.h"

namespace quilbo {

namespace {

// The shortest text that reads back to the same value, always with a point or an exponent,
// so that a reader sees a real whatever its value.
template <class Real> std::string realText(Real value) {
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(value))
        return "null";
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string result(text, end);
    // A whole value such as 5 comes out of to_chars as "5" and becomes "5.0"; "1e+20" stays as it
    // is.
    if (result.find_first_of(".e") == std::string::npos)
        result += ".0";
    return result;
}

} // namespace

void JsonWriter::indent() {
    out_ += '\n';
    out_.append(empty_.size() * 2, ' ');
}

// The root has no open container and so gets no comma or line break. An empty key writes none, as
// array elements need.
void JsonWriter::element(std::string_view key) {
    if (!empty_.empty()) {
        if (!empty_.back())
            out_ += ',';
        empty_.back() = false;
        indent();
    }
    if (!key.empty()) {
        quoted(key);
        out_ += ": ";
    }
}

void JsonWriter::begin(std::string_view key, char bracket) {
    element(key);
    out_ += bracket;
    empty_.push_back(true);
}

void JsonWriter::end(char bracket) {
    const bool wasEmpty = empty_.back();
    // Popping before indent() puts the closing bracket one level further out; an empty container
    // closes on the same line, as "[]".
    empty_.pop_back();
    if (!wasEmpty)
        indent();
    out_ += bracket;
}

void JsonWriter::beginObject(std::string_view key) {
    begin(key, '{');
}

void JsonWriter::endObject() {
    end('}');
}

void JsonWriter::beginArray(std::string_view key) {
    begin(key, '[');
}

void JsonWriter::endArray() {
    end(']');
}

void JsonWriter::number(std::string_view key, double value) {
    element(key);
    out_ += realText(value);
}

void JsonWriter::number(std::string_view key, float value) {
    element(key);
    out_ += realText(value);
}

void JsonWriter::integer(std::string_view key, std::int64_t value) {
    element(key);
    out_ += formatNumber(value);
}

void JsonWriter::boolean(std::string_view key, bool value) {
    element(key);
    out_ += value ? "true" : "false";
}

void JsonWriter::text(std::string_view key, std::string_view value) {
    element(key);
    quoted(value);
}

void JsonWriter::null(std::string_view key) {
    element(key);
    out_ += "null";
}

void JsonWriter::quoted(std::string_view value) {
    out_ += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out_ += escape;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

std::string JsonWriter::finish() {
    return std::move(out_) + "\n";
}

} // namespace quilbo
