// The picture as it is now, 336 x 216 with the border, as PNG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

std::vector<uint32_t> copy_frame_buffer();
// Into an open file; false with a message in error.
bool write_screenshot(FILE* file, std::string& error);
// Into a file of that name, written under a temporary name first.
bool write_screenshot_file(const std::string& path, std::string& error);
