#include "indexedimage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quilbo::icons {

namespace {

// XPM is C source; the picture is the sequence of its string literals.
std::vector<std::string_view> quotedStrings(std::string_view text) {
    std::vector<std::string_view> strings;
    std::size_t open = text.find('"');
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            throw std::runtime_error("unterminated string in XPM");
        strings.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return strings;
}

std::uint8_t hexByte(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    if (error != std::errc{} || end != digits.data() + 2)
        throw std::runtime_error("bad colour in XPM");
    return static_cast<std::uint8_t>(value);
}

Rgba parseColour(std::string_view spec) {
    if (spec == "None")
        return {0, 0, 0, 0};
    if (spec.size() != 7 || spec[0] != '#')
        throw std::runtime_error("XPM colours must be #RRGGBB or None");
    return {hexByte(spec.substr(1)), hexByte(spec.substr(3)), hexByte(spec.substr(5)), 255};
}

} // namespace

IndexedImage readXpm(std::string_view text) {
    const std::vector<std::string_view> strings = quotedStrings(text);
    if (strings.empty())
        throw std::runtime_error("no XPM header");
    IndexedImage image;
    std::size_t colourCount = 0;
    int charsPerPixel = 0;
    std::istringstream header{std::string(strings[0])};
    header >> image.width >> image.height >> colourCount >> charsPerPixel;
    if (!header || image.width <= 0 || image.height <= 0 || charsPerPixel != 1 ||
        colourCount == 0 || colourCount > maximumColours)
        throw std::runtime_error("need an XPM of one character per pixel and at most 16 colours");
    if (strings.size() != 1 + colourCount + static_cast<std::size_t>(image.height))
        throw std::runtime_error("XPM has the wrong number of lines");

    std::array<int, 256> indexOfKey{};
    indexOfKey.fill(-1);
    std::vector<std::pair<char, Rgba>> colours;
    for (std::size_t i = 1; i <= colourCount; ++i) {
        const std::string_view line = strings[i];
        if (line.size() < 5 || line.substr(1, 3) != " c ")
            throw std::runtime_error("bad colour line in XPM");
        colours.emplace_back(line[0], parseColour(line.substr(4)));
    }
    std::stable_partition(colours.begin(), colours.end(),
                          [](const auto& colour) { return colour.second.alpha == 0; });
    for (const auto& [key, colour] : colours) {
        indexOfKey[static_cast<unsigned char>(key)] = static_cast<int>(image.palette.size());
        image.palette.push_back(colour);
    }

    for (int y = 0; y < image.height; ++y) {
        const std::string_view row = strings[1 + colourCount + static_cast<std::size_t>(y)];
        if (row.size() != static_cast<std::size_t>(image.width))
            throw std::runtime_error("XPM row of the wrong width");
        for (const char key : row) {
            const int index = indexOfKey[static_cast<unsigned char>(key)];
            if (index < 0)
                throw std::runtime_error("XPM pixel of an undeclared colour");
            image.pixels.push_back(static_cast<std::uint8_t>(index));
        }
    }
    return image;
}

IndexedImage enlarged(const IndexedImage& image, int factor) {
    if (factor < 1)
        throw std::runtime_error("an image can only be enlarged by a whole factor of 1 or more");
    IndexedImage result{image.width * factor, image.height * factor, image.palette, {}};
    result.pixels.reserve(static_cast<std::size_t>(result.width) *
                          static_cast<std::size_t>(result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back(image.at(x / factor, y / factor));
    return result;
}

} // namespace quilbo::icons
