#include "host/presentation.h"

#include <cstdint>
#include <cstring>

#include "base/platform.h"
#include "base/settings.h"
#include "host/frame_hand_over.h"
#include "video/frame_buffer.h"

namespace {

// What the platform's image holds, and where the picture area has it; the window
// thread's alone.
struct Presentation {
    uint32_t image[frame_pixels];
    bool image_known;  // false until the first copy into a new window's image
    int area_width;
    int area_height;
    bool full_screen;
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

int at_least_one(int value) { return value < 1 ? 1 : value; }
int at_least_zero(int value) { return value < 0 ? 0 : value; }

}  // namespace

int client_width() { return settings.zoom_x * frame_width; }
int client_height() { return settings.zoom_y * frame_height; }

PicturePlacement picture_placement()
{
    if (!presentation.full_screen)
        return {0, 0, at_least_one(settings.zoom_x), at_least_one(settings.zoom_y)};
    int across = presentation.area_width / frame_width;
    int down = presentation.area_height / frame_height;
    int zoom = at_least_one(across < down ? across : down);
    return {at_least_zero((presentation.area_width - zoom * frame_width) / 2),
            at_least_zero((presentation.area_height - zoom * frame_height) / 2), zoom, zoom};
}

void set_picture_area(int width, int height)
{
    presentation.area_width = width;
    presentation.area_height = height;
    platform_repaint_picture();
}

void set_full_screen_picture(bool full_screen)
{
    presentation.full_screen = full_screen;
    platform_repaint_picture();
}

void repaint_picture() { platform_repaint_picture(); }

void start_presentation()
{
    presentation.image_known = false;
    presentation.area_width = client_width();
    presentation.area_height = client_height();
    presentation.full_screen = false;
}

void present_frame()
{
    if (settings.smooth_picture != 0) {
        // The newest finished frame, whole (the buffer handed over is the window
        // thread's until the next take); one that equals the picture shown costs
        // nothing more, as a still picture does without the smooth picture.
        const uint32_t* frame = take_handed_over_frame();
        if (frame != nullptr) {
            if (std::memcmp(frame, presentation.image, sizeof presentation.image) == 0 && presentation.image_known)
                return;
            std::memcpy(presentation.image, frame, sizeof presentation.image);
        } else if (presentation.image_known) {
            return;
        }
        presentation.image_known = true;
        platform_copy_picture(presentation.image);
        platform_repaint_picture();
        return;
    }
    if (!take_frame_buffer() && presentation.image_known)
        return;
    presentation.image_known = true;
    platform_copy_picture(presentation.image);
    platform_repaint_picture();
}

void paint_frame()
{
    PicturePlacement placement = picture_placement();
    platform_paint_picture(placement.left, placement.top, placement.zoom_x, placement.zoom_y);
}
