/*
 * Holds pictures as flat arrays of pixels, row after row, and moves them between PNG files and
 * memory, builds new ones and compares them. A pixel's index is y * width + x throughout, so
 * width, height and the array's size must agree. Only saving checks that; the other functions
 * index without bounds checks, and callers keep coordinates inside the picture.
 */
#include "picture.h"

#include <algorithm>
#include <cstdio>

#include "png_reader.h"
#include "video/png_encoder.h"

bool load_png(const std::string& path, Picture& picture)
{
    RgbImage image;
    // A failed read returns before the picture is touched, so the caller keeps its old contents.
    if (!read_rgb_png(path, image))
        return false;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            picture.pixels[static_cast<size_t>(y) * image.width + x] = image.pixel(x, y);
    return true;
}

bool save_png(const std::string& path, const Picture& picture, std::string& error)
{
    // Checked before the file is opened, since "wb" would empty an existing file; the encoder gets
    // only a pointer and the two dimensions.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) {
        error = "picture size does not match its pixels";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot create " + path;
        return false;
    }
    std::vector<uint8_t> png = encode_png_rgb(picture.pixels.data(), picture.width, picture.height);
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (!written)
        error = "write failed";
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

Picture scaled_up(const Picture& picture, int factor)
{
    Picture big;
    big.width = picture.width * factor;
    big.height = picture.height * factor;
    big.pixels.resize(static_cast<size_t>(big.width) * big.height);
    // Integer division picks the source pixel: with factor 2, columns 4 and 5 both read column 2.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[static_cast<size_t>(y) * big.width + x] = picture.at(x / factor, y / factor);
    return big;
}

Picture cropped(const Picture& picture, int x, int y, int width, int height)
{
    Picture part;
    part.width = width;
    part.height = height;
    part.pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            part.pixels[static_cast<size_t>(row) * width + column] = picture.at(x + column, y + row);
    return part;
}

Picture filled_picture(int width, int height, uint32_t rgb)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb)};
}

void paste(Picture& into, const Picture& part, int x, int y)
{
    // Nothing is clipped: the part must lie wholly inside the target.
    for (int row = 0; row < part.height; ++row)
        for (int column = 0; column < part.width; ++column)
            into.pixels[static_cast<size_t>(y + row) * into.width + x + column] = part.at(column, row);
}

int differing_pixels(const Picture& a, const Picture& b, int* first_x, int* first_y)
{
    // The larger count is returned, and the first position stays unset.
    if (a.width != b.width || a.height != b.height)
        return static_cast<int>(std::max(a.pixels.size(), b.pixels.size()));
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                // The scan goes row by row, so this is the topmost difference, leftmost in its
                // row.
                if (count == 0 && first_x != nullptr && first_y != nullptr) {
                    *first_x = x;
                    *first_y = y;
                }
                ++count;
            }
    return count;
}

bool all_pixels(const Picture& picture, int x, int y, int width, int height, uint32_t rgb)
{
    // An empty rectangle gives true.
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (picture.at(column, row) != rgb)
                return false;
    return true;
}
