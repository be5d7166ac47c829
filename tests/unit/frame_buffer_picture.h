// The frame buffer's pixels as a picture of the test's own, for comparing whole pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "video/frame_buffer.h"

inline std::vector<uint32_t> frame_buffer_picture()
{
    std::vector<uint32_t> picture(frame_pixels);
    for (int i = 0; i < frame_pixels; ++i)
        picture[i] = load_pixel(i);
    return picture;
}
