#include "analysis/machinefile/jsonfields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "text/numbertext.h"

namespace quilbo::jsonfields {

namespace {

constexpr std::size_t shownValueBytes = 40;
constexpr std::size_t longestName = 200;

// Watches the parse for a key an object gives twice; keeps the first such key's path.
class RepeatedKeyWatch {
public:
    bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames_.push_back({event == Event::array_start, 0, {}, {}});
            break;
        case Event::key:
            keyRead(parsed.get<std::string>());
            break;
        case Event::value:
            elementRead();
            break;
        case Event::object_end:
        case Event::array_end:
            frames_.pop_back();
            elementRead();
            break;
        }
        return true;
    }

    const std::optional<std::string>& repeated() const { return repeated_; }

private:
    struct Frame {
        bool array = false;
        std::size_t index = 0; // of the element being read, in an array
        std::string key;       // of the member being read, in an object
        std::set<std::string> keys;
    };

    void keyRead(std::string key) {
        Frame& object = frames_.back();
        if (!object.keys.insert(key).second && !repeated_)
            repeated_ = pathTo(key);
        object.key = std::move(key);
    }

    void elementRead() {
        if (!frames_.empty() && frames_.back().array)
            ++frames_.back().index;
    }

    std::string pathTo(const std::string& key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            path += frames_[i].array ? "[" + std::to_string(frames_[i].index) + "]"
                                     : (path.empty() ? "" : ".") + frames_[i].key;
        return path.empty() ? key : path + "." + key;
    }

    std::vector<Frame> frames_;
    std::optional<std::string> repeated_;
};

} // namespace

void refuse(std::string field, std::string problem) {
    throw Refusal{{std::move(field), std::move(problem)}};
}

std::string shown(std::string text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t cut = bytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

std::string numberText(double value) {
    std::string plain = formatNumber(value);
    if (plain.size() <= shownValueBytes)
        return plain;
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    return std::string(text.data(), end);
}

std::string jsonText(const Json& value) {
    return shown(value.dump());
}

bool holdsControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (byte < 0x20 || byte == 0x7F || c1)
            return true;
    }
    return false;
}

std::variant<Json, MachineFileError> parsedJson(std::string_view text) {
    Json document;
    RepeatedKeyWatch watch;
    try {
        document = Json::parse(text, std::ref(watch));
    } catch (const Json::parse_error& error) {
        return MachineFileError{"", "not JSON (at byte " + std::to_string(error.byte) + ")"};
    } catch (const Json::out_of_range&) {
        return MachineFileError{"", "not JSON (a number beyond the range of a double)"};
    }
    if (watch.repeated())
        return MachineFileError{*watch.repeated(), "is given more than once"};
    return document;
}

OrderedJson numberJson(double value) {
    constexpr double exactWholes = 9'007'199'254'740'992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) < exactWholes)
        return static_cast<std::int64_t>(value);
    return value;
}

Fields::Fields(const Json& object, std::string path)
    : object_(object)
    , path_(std::move(path)) {
    if (!object.is_object())
        refuse(path_, "is not an object");
    for (const auto& item : object.items())
        unread_.push_back(item.key());
}

std::string Fields::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

const Json& Fields::at(std::string_view name) {
    const auto found = object_.find(name);
    if (found == object_.end())
        refuse(pathOf(name), "is missing");
    std::erase(unread_, std::string(name));
    return *found;
}

double Fields::number(std::string_view name, double lowest, double highest) {
    const Json& value = at(name);
    if (!value.is_number())
        refuse(pathOf(name), "is not a number");
    const double number = value.get<double>();
    if (!(number >= lowest && number <= highest))
        refuse(pathOf(name), numberText(number) + " is not a number from " + numberText(lowest) +
                                 " to " + numberText(highest));
    return number;
}

std::int64_t Fields::whole(std::string_view name, std::int64_t lowest, std::int64_t highest) {
    const Json& value = at(name);
    const std::string range =
        "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    if (!value.is_number())
        refuse(pathOf(name), "is not " + range);
    const double number = value.get<double>();
    if (number != std::floor(number) || number < static_cast<double>(lowest) ||
        number > static_cast<double>(highest))
        refuse(pathOf(name), jsonText(value) + " is not " + range);
    return static_cast<std::int64_t>(number);
}

bool Fields::truth(std::string_view name) {
    const Json& value = at(name);
    if (!value.is_boolean())
        refuse(pathOf(name), jsonText(value) + " is not true or false");
    return value.get<bool>();
}

std::string Fields::text(std::string_view name) {
    const Json& value = at(name);
    if (!value.is_string())
        refuse(pathOf(name), "is not a text");
    return value.get<std::string>();
}

std::string Fields::name(std::string_view name) {
    std::string value = text(name);
    if (value.empty() || value.size() > longestName)
        refuse(pathOf(name), "is not a text of 1 to " + std::to_string(longestName) + " bytes");
    if (holdsControlCharacter(value))
        refuse(pathOf(name), "holds a control character");
    return value;
}

void Fields::noOthers() const {
    if (!unread_.empty())
        refuse(pathOf(unread_.front()), "is not a field here");
}

} // namespace quilbo::jsonfields
