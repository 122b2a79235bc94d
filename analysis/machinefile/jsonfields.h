#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/machinefile/machinefileerror.h"

// What both machine-file formats read and write their JSON with.
namespace quilbo::jsonfields {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Refuses the file: thrown from deep in the reading, caught once at the top.
struct Refusal {
    MachineFileError error;
};

[[noreturn]] void refuse(std::string field, std::string problem);

// A value as a message shows it: at most `bytes`, cut at a character's start.
std::string shown(std::string text, std::size_t bytes = 40);
// Plain digits while they fit a message, else the shortest form with an exponent.
std::string numberText(double value);
std::string jsonText(const Json& value);

// Control characters (C0, DEL and C1) have no place in a one-line name.
bool holdsControlCharacter(std::string_view text);

// The JSON of a file, or why it is not JSON; a key given twice in one object, which the parser
// would take silently (the last one winning), refuses it too.
std::variant<Json, MachineFileError> parsedJson(std::string_view text);

// A whole number without a point, as a user writes it (1500, not 1500.0); any other in the
// shortest form that reads back the same.
OrderedJson numberJson(double value);

// One JSON object being read, with the path of its fields for the messages.
class Fields {
public:
    Fields(const Json& object, std::string path);

    std::string pathOf(std::string_view name) const;
    bool has(std::string_view name) const { return object_.contains(name); }
    const Json& at(std::string_view name);

    double number(std::string_view name, double lowest, double highest);
    std::int64_t whole(std::string_view name, std::int64_t lowest, std::int64_t highest);
    bool truth(std::string_view name);
    std::string text(std::string_view name);
    // A text of 1 to 200 bytes on one line.
    std::string name(std::string_view name);

    // Every field of the object has been read: any other is a mistake.
    void noOthers() const;

private:
    const Json& object_;
    std::string path_;
    std::vector<std::string> unread_;
};

} // namespace quilbo::jsonfields
