#include "iconfiles.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace quilbo::icons {

namespace {

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void checkImage(const IndexedImage& image) {
    if (image.palette.size() > maximumColours || image.width > 256 || image.height > 256)
        throw std::runtime_error("an icon image has at most 16 colours and 256 pixels a side");
}

// Two palette indices to a byte, the left pixel in the high half, each row padded to `align`.
Bytes packedRow(const IndexedImage& image, int y, std::size_t align) {
    Bytes row((static_cast<std::size_t>(image.width) + 1) / 2);
    for (int x = 0; x < image.width; ++x)
        row[static_cast<std::size_t>(x / 2)] |=
            static_cast<std::uint8_t>(image.at(x, y) << (x % 2 == 0 ? 4 : 0));
    row.resize((row.size() + align - 1) / align * align);
    return row;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + typeStart, out.size() - typeStart));
}

// The pictures are tiny, so stored (uncompressed) deflate blocks serve well enough.
Bytes zlibStored(const Bytes& data) {
    Bytes out{0x78, 0x01};
    constexpr std::size_t blockLimit = 65535;
    std::size_t offset = 0;
    do {
        const std::size_t size = std::min(blockLimit, data.size() - offset);
        const bool last = offset + size == data.size();
        out.push_back(last ? 1 : 0);
        putLittleEndian(out, static_cast<std::uint32_t>(size), 2);
        putLittleEndian(out, static_cast<std::uint32_t>(~size & 0xFFFF), 2);
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < data.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

std::vector<std::uint8_t> pngFile(const IndexedImage& image) {
    checkImage(image);
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(),
                  {4, 3, 0, 0, 0}); // 4 bits, palette, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);

    Bytes palette, alphas;
    for (const Rgba& colour : image.palette) {
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
        alphas.push_back(colour.alpha);
    }
    putChunk(out, "PLTE", palette);
    // Only the leading transparent entries need an alpha; the rest default to opaque.
    while (!alphas.empty() && alphas.back() == 255)
        alphas.pop_back();
    if (!alphas.empty())
        putChunk(out, "tRNS", alphas);

    Bytes scanlines;
    for (int y = 0; y < image.height; ++y) {
        scanlines.push_back(0); // no filter
        const Bytes row = packedRow(image, y, 1);
        scanlines.insert(scanlines.end(), row.begin(), row.end());
    }
    putChunk(out, "IDAT", zlibStored(scanlines));
    putChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> icoFile(const std::vector<IndexedImage>& images) {
    constexpr std::uint32_t directorySize = 6, entrySize = 16, bitmapHeaderSize = 40;
    std::vector<Bytes> bitmaps;
    for (const IndexedImage& image : images) {
        checkImage(image);
        Bytes bitmap;
        putLittleEndian(bitmap, bitmapHeaderSize, 4);
        putLittleEndian(bitmap, static_cast<std::uint32_t>(image.width), 4);
        // The height counts the colour bitmap and the mask below it.
        putLittleEndian(bitmap, static_cast<std::uint32_t>(image.height * 2), 4);
        putLittleEndian(bitmap, 1, 2); // planes
        putLittleEndian(bitmap, 4, 2); // bits per pixel
        putLittleEndian(bitmap, 0, 4); // uncompressed
        putLittleEndian(bitmap, 0, 4); // image size, implied
        putLittleEndian(bitmap, 0, 4); // pixels per metre, horizontal
        putLittleEndian(bitmap, 0, 4); // and vertical
        putLittleEndian(bitmap, maximumColours, 4);
        putLittleEndian(bitmap, 0, 4); // all colours important
        for (std::size_t i = 0; i < maximumColours; ++i) {
            // A transparent pixel must be black in the colour bitmap to vanish under its mask.
            const Rgba colour = i < image.palette.size() && image.palette[i].alpha != 0
                                    ? image.palette[i]
                                    : Rgba{0, 0, 0, 0};
            bitmap.insert(bitmap.end(), {colour.blue, colour.green, colour.red, 0});
        }
        for (int y = image.height - 1; y >= 0; --y) {
            const Bytes row = packedRow(image, y, 4);
            bitmap.insert(bitmap.end(), row.begin(), row.end());
        }
        const std::size_t maskRowBytes = (static_cast<std::size_t>(image.width) + 31) / 32 * 4;
        for (int y = image.height - 1; y >= 0; --y) {
            Bytes row(maskRowBytes);
            for (int x = 0; x < image.width; ++x)
                if (image.isTransparent(x, y))
                    row[static_cast<std::size_t>(x / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
            bitmap.insert(bitmap.end(), row.begin(), row.end());
        }
        bitmaps.push_back(std::move(bitmap));
    }

    Bytes out;
    putLittleEndian(out, 0, 2); // reserved
    putLittleEndian(out, 1, 2); // an icon
    putLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = directorySize + entrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(images[i].width % 256)); // 0 stands for 256
        out.push_back(static_cast<std::uint8_t>(images[i].height % 256));
        out.push_back(static_cast<std::uint8_t>(maximumColours));
        out.push_back(0);           // reserved
        putLittleEndian(out, 1, 2); // planes
        putLittleEndian(out, 4, 2); // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(bitmaps[i].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const Bytes& bitmap : bitmaps)
        out.insert(out.end(), bitmap.begin(), bitmap.end());
    return out;
}

} // namespace quilbo::icons
