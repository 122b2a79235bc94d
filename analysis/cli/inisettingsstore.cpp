/*
 * Reads an INI file once, in the constructor, into a map keyed by "section/key", and answers each
 * later read from that map. Every line is trimmed and taken as a blank, a comment, a section
 * header or a key with its value. A line that cannot be used is skipped without an error, so
 * reading a key that has no other line gives the caller's default.
 */
#include "analysis/cli/inisettingsstore.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "settings/settings.h"

namespace quilbo {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

char escaped(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    default:
        return c; // \\, \" and any other character stand for themselves
    }
}

// A value as QSettings writes a text: plain, or in double quotes with backslash escapes.
// An unquoted comma makes a list and a leading "@" a serialised value; neither is a text.
std::optional<std::string> iniText(std::string_view value) {
    // A doubled "@" stands for one literal "@", so "@@home" reads as "@home".
    if (value.starts_with("@@"))
        value.remove_prefix(1);
    else if (value.starts_with('@'))
        return std::nullopt;
    std::string text;
    bool quoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The quotes only switch the state and are dropped from the text: "a, b" in quotes keeps
        // its comma, while a bare a, b is rejected as a list.
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && i + 1 < value.size())
            text += escaped(value[++i]);
        else if (c == ',' && !quoted)
            return std::nullopt;
        else
            text += c;
    }
    return text;
}

std::string pathOf(std::string_view section, std::string_view key) {
    return std::string(section) + '/' + std::string(key);
}

} // namespace

IniSettingsStore::IniSettingsStore(const std::filesystem::path& file) {
    readFile(file);
}

std::filesystem::path IniSettingsStore::userFile() {
    return userFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

// An empty XDG_CONFIG_HOME counts as unset. With neither variable set the path is relative,
// starting at ".config".
std::filesystem::path IniSettingsStore::userFile(const char* xdgConfigHome, const char* home) {
    std::filesystem::path folder;
    if (xdgConfigHome != nullptr && *xdgConfigHome != '\0')
        folder = xdgConfigHome;
    else
        folder = std::filesystem::path(home != nullptr ? home : "") / ".config";
    const std::string application(settingsApplication);
    return folder / application / (application + ".conf");
}

void IniSettingsStore::readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string section;
    std::string line;
    // A file that did not open fails the first getline, which leaves the map empty.
    while (std::getline(in, line)) {
        std::string_view text = trimmed(line);
        // With CRLF line ends the "\r" hides blanks before it from the first trim, so the text is
        // trimmed again once it is cut.
        if (text.ends_with('\r'))
            text = trimmed(text.substr(0, text.size() - 1));
        if (text.empty() || text.front() == ';' || text.front() == '#')
            continue;
        // The two brackets differ, so a match has at least two characters and size() - 2 cannot
        // wrap.
        if (text.front() == '[' && text.back() == ']') {
            section = trimmed(text.substr(1, text.size() - 2));
            continue;
        }
        // Only the first "=" splits the line; later ones belong to the value.
        const auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        // A repeated key takes its last usable value, since a rejected one leaves the earlier
        // entry in place.
        if (auto value = iniText(trimmed(text.substr(equals + 1))))
            texts_[pathOf(section, trimmed(text.substr(0, equals)))] = std::move(*value);
    }
}

std::string IniSettingsStore::readSetting(std::string_view, std::string_view section,
                                          std::string_view key, std::string_view defaultText) {
    // A key present with an empty value returns that empty text, not the default.
    const auto found = texts_.find(pathOf(section, key));
    return found != texts_.end() ? found->second : std::string(defaultText);
}

bool IniSettingsStore::writeSetting(std::string_view, std::string_view, std::string_view,
                                    std::string_view) {
    return false;
}

bool IniSettingsStore::commit() {
    return true;
}

} // namespace quilbo
