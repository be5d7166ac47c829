/*
 * Brings a picture from one screen record to the next, comparing both planes by line and then by
 * byte, and reports the span of rows touched.
 */
#include "video/screen_memory.h"

#include <cstring>

namespace {

constexpr int bytes_per_line = screen_width / 8;

bool same_line(const ScreenMemory& a, const ScreenMemory& b, int start)
{
    return std::memcmp(a.pixels + start, b.pixels + start, bytes_per_line) == 0 &&
           std::memcmp(a.colours + start, b.colours + start, bytes_per_line) == 0;
}

}  // namespace

PictureRows draw_screen_memory(uint32_t* picture, const ScreenMemory* shown, const ScreenMemory& next)
{
    // An empty span, first above last, so that an unchanged screen gives a count of 0.
    int first = frame_height, last = -1;
    if (shown == nullptr || shown->border_colour != next.border_colour) {
        paint_border_into(picture, next.border_colour);
        first = 0;
        last = frame_height - 1;
    }
    for (int line = 0; line < screen_height; ++line) {
        const int start = line * bytes_per_line;
        if (shown != nullptr && same_line(*shown, next, start))
            continue;
        for (int offset = start; offset < start + bytes_per_line; ++offset)
            if (shown == nullptr || shown->pixels[offset] != next.pixels[offset] ||
                shown->colours[offset] != next.colours[offset])
                draw_video_pixels_into(picture, offset, next.pixels[offset], next.colours[offset]);
        const int row = border_size + line;
        first = row < first ? row : first;
        last = row > last ? row : last;
    }
    return picture_rows(first, last);
}
