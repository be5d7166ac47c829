#include "host/presentation.h"

#include <cstdint>

#include "base/platform.h"
#include "base/settings.h"
#include "video/frame_buffer.h"

namespace {

// What the platform's image holds; the window thread's alone.
struct Presentation {
    uint32_t image[frame_pixels];
    bool image_known;  // false until the first copy into a new window's image
};
Presentation presentation;

// The frame thread may be drawing: every word is loaded whole, and a picture that mixes
// two moments of a frame is shown until the next tick. True when anything changed.
bool take_frame_buffer()
{
    uint32_t differing = 0;
    for (int i = 0; i < frame_pixels; ++i) {
        uint32_t pixel = load_pixel(i);
        differing |= pixel ^ presentation.image[i];
        presentation.image[i] = pixel;
    }
    return differing != 0;
}

}  // namespace

int client_width() { return settings.zoom_x * frame_width; }
int client_height() { return settings.zoom_y * frame_height; }

void start_presentation() { presentation.image_known = false; }

void present_frame()
{
    if (!take_frame_buffer() && presentation.image_known)
        return;
    presentation.image_known = true;
    platform_copy_picture(presentation.image);
    platform_repaint_picture();
}

void paint_frame() { platform_paint_picture(0, 0, settings.zoom_x, settings.zoom_y); }
