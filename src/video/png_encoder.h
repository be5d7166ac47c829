// A picture as an 8-bit RGB PNG file, made without a compression library.
#pragma once

#include <cstdint>
#include <vector>

// pixels: width x height words, rows top to bottom; blue in bits 0-7, green in 8-15,
// red in 16-23 (the frame buffer's words). The whole file's bytes; none for a width or
// a height below 1.
std::vector<uint8_t> encode_png_rgb(const uint32_t* pixels, int width, int height);
