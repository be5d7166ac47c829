// What the picture is drawn from: both planes of the displayed video memory and the
// border's colour. The frame buffer at the end of a frame is exactly this record drawn,
// so a copy of it (16 KB) stands for the frame's whole picture (290 KB).
#pragma once

#include <cstdint>

#include "video/frame_buffer.h"

struct ScreenMemory {
    uint8_t pixels[displayed_video_bytes];   // pixel plane, bit 7 leftmost
    uint8_t colours[displayed_video_bytes];  // colour plane, foreground in the high nibble
    int border_colour;
};

// Rows of a picture: the first and how many (none when count is 0).
struct PictureRows {
    int first;
    int count;
};

// The rows from first to last, none when first > last.
inline PictureRows picture_rows(int first, int last)
{
    return first > last ? PictureRows{0, 0} : PictureRows{first, last - first + 1};
}

// Draws into picture (frame_pixels words) what next changes from shown, which the
// picture holds drawn; all of next when shown is null. Returns the rows from the first
// drawn to the last.
PictureRows draw_screen_memory(uint32_t* picture, const ScreenMemory* shown, const ScreenMemory& next);
