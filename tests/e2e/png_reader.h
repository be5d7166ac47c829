// Reads a PNG back for the screenshot tests: 8-bit RGB, not interlaced, decoded with
// zlib, so that mo5-run's own encoder is checked by an independent decoder. Every
// chunk's CRC is verified.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    uint32_t pixel(int x, int y) const
    {
        size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
    }
};

namespace png_reader_detail {

inline uint32_t u32_be(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

inline uint8_t paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the per-row filters in place; false for an unknown filter type.
inline bool unfilter(const std::vector<uint8_t>& raw, int width, int height, std::vector<uint8_t>& rgb)
{
    const size_t stride = static_cast<size_t>(width) * 3;
    rgb.assign(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &rgb[y * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= 3 ? row[i - 3] : 0;
            int b = up ? up[i] : 0;
            int c = up && i >= 3 ? up[i - 3] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: return false;
            }
            row[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    return true;
}

}  // namespace png_reader_detail

// False when the file is not a well-formed 8-bit RGB PNG.
inline bool read_rgb_png(const std::string& path, RgbImage& image)
{
    using namespace png_reader_detail;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        return false;
    std::vector<uint8_t> compressed;
    int width = 0, height = 0;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > file.size())
            return false;
        uint32_t length = u32_be(file, at);
        if (length > file.size() - at - 12)
            return false;
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const uint8_t* data = &file[at + 8];
        uLong crc = crc32(0, &file[at + 4], length + 4);
        if (crc != u32_be(file, at + 8 + length))
            return false;
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0)
                return false;
            width = static_cast<int>(u32_be(file, at + 8));
            height = static_cast<int>(u32_be(file, at + 12));
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> raw((static_cast<size_t>(width) * 3 + 1) * height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()) != Z_OK || raw_size != raw.size())
        return false;
    if (!unfilter(raw, width, height, image.rgb))
        return false;
    image.width = width;
    image.height = height;
    return true;
}
