// Turns the icon's pixel art into the files the desktop needs:
//   icongen <out.png> <in.xpm>         one size as a PNG
//   icongen <out.png> <in.xpm> <size>  the picture enlarged to size x size, a whole multiple
//   icongen <out.ico> <in.xpm>...      every size in one Windows icon
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "iconfiles.h"
#include "indexedimage.h"

namespace {

using quilbo::icons::IndexedImage;

IndexedImage readImage(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << file.rdbuf();
    return quilbo::icons::readXpm(text.str());
}

// The pixel art enlarged by the whole factor that makes it `size` pixels a side.
IndexedImage enlargedTo(const IndexedImage& image, const char* sizeText) {
    int size = 0;
    const std::string_view text = sizeText;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size < image.width ||
        size % image.width != 0 || image.width != image.height)
        throw std::runtime_error(std::string("a square picture of ") + std::to_string(image.width) +
                                 " pixels cannot be enlarged to " + sizeText);
    return quilbo::icons::enlarged(image, size / image.width);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen <out.png|out.ico> <in.xpm>...\n");
        return 2;
    }
    try {
        const std::string_view output = argv[1];
        std::vector<std::uint8_t> bytes;
        if (endsWith(output, ".ico")) {
            std::vector<IndexedImage> images;
            for (int i = 2; i < argc; ++i)
                images.push_back(readImage(argv[i]));
            bytes = quilbo::icons::icoFile(images);
        } else if (endsWith(output, ".png") && (argc == 3 || argc == 4)) {
            const IndexedImage image = readImage(argv[2]);
            bytes = quilbo::icons::pngFile(argc == 4 ? enlargedTo(image, argv[3]) : image);
        } else {
            throw std::runtime_error("a PNG takes one picture and an optional size; other "
                                     "outputs are unknown");
        }
        std::ofstream file(argv[1], std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "icongen: %s\n", error.what());
        return 1;
    }
    return 0;
}
