#pragma once

#include <cstdint>
#include <vector>

#include "indexedimage.h"

namespace quilbo::icons {

// A 4-bit palette PNG; the transparent entry keeps its transparency.
std::vector<std::uint8_t> pngFile(const IndexedImage& image);
// A Windows icon holding each image as a 16-colour bitmap with its transparency mask.
std::vector<std::uint8_t> icoFile(const std::vector<IndexedImage>& images);

} // namespace quilbo::icons
