#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quilbo::icons {

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

// A picture of at most 16 colours; a transparent colour, when there is one, is entry 0.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> palette;
    std::vector<std::uint8_t> pixels; // palette indices, row by row from the top

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool isTransparent(int x, int y) const { return palette[at(x, y)].alpha == 0; }
};

inline constexpr std::size_t maximumColours = 16;

// Reads an XPM with one character per pixel and colours given as "#RRGGBB" or "None".
// Throws std::runtime_error when the text is not such a picture.
IndexedImage readXpm(std::string_view text);

// The picture enlarged by a whole factor, each pixel a square block, so the pixel art stays
// sharp at the desktop's larger icon sizes.
IndexedImage enlarged(const IndexedImage& image, int factor);

} // namespace quilbo::icons
