// Pictures the GUI tests compare: what the X server shows, and mo5-run's screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, rows top to bottom

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False when the file is not an 8-bit RGB PNG.
bool load_png(const std::string& path, Picture& picture);
// False with a message in error.
bool save_png(const std::string& path, const Picture& picture, std::string& error);

// Each pixel becomes a factor x factor block, as the window shows the frame buffer.
Picture scaled_up(const Picture& picture, int factor);
Picture cropped(const Picture& picture, int x, int y, int width, int height);
// A picture of one colour, and another copied into it with its top-left corner at x, y.
Picture filled_picture(int width, int height, uint32_t rgb);
void paste(Picture& into, const Picture& part, int x, int y);

// Pixels that differ; the first one's position in first_x, first_y. Pictures of
// different sizes differ in all their pixels.
int differing_pixels(const Picture& a, const Picture& b, int* first_x = nullptr, int* first_y = nullptr);
// True when every pixel of the rectangle has the colour.
bool all_pixels(const Picture& picture, int x, int y, int width, int height, uint32_t rgb);
