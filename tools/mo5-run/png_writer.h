// The picture as an 8-bit RGB PNG, written without a compression library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// pixels: width x height words, rows top to bottom; blue in bits 0-7, green in 8-15,
// red in 16-23. False with a message in error.
bool write_png_rgb(FILE* file, const std::vector<uint32_t>& pixels, int width, int height, std::string& error);
