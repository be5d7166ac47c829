#include "host/presentation.h"

#include <cstdint>
#include <cstring>

#include "base/images_in_turn.h"
#include "base/platform.h"
#include "base/settings.h"
#include "host/frame_hand_over.h"
#include "video/frame_buffer.h"
#include "video/screen_memory.h"

namespace {

// No platform keeps more images in turn than that.
constexpr int screens_kept = most_images_in_turn;

// What the platform's image holds, and where the picture area has it; the window
// thread's alone.
struct Presentation {
    uint32_t image[frame_pixels];
    bool image_known;  // the platform's image holds it: not a new window's, nor one drawn straight into
    // With the smooth picture copied: what the image was last drawn from, while it
    // still is.
    ScreenMemory screen;
    bool screen_known;
    // With the smooth picture drawn straight into the platform's images: the last
    // pictures drawn, as the screen memory they were drawn from, the newest at
    // drawn_newest.
    ScreenMemory drawn[screens_kept];
    int drawn_newest;
    int drawn_count;
    int area_width;
    int area_height;
    bool full_screen;
};
Presentation presentation;

// The frame thread may be drawing: every word is loaded whole, and a picture that mixes
// two moments of a frame is shown until the next tick.
PictureRows take_frame_buffer()
{
    int first = frame_height, last = -1;
    for (int row = 0; row < frame_height; ++row) {
        uint32_t differing = 0;
        for (int i = row * frame_width; i < (row + 1) * frame_width; ++i) {
            uint32_t pixel = load_pixel(i);
            differing |= pixel ^ presentation.image[i];
            presentation.image[i] = pixel;
        }
        if (differing != 0) {
            first = first < row ? first : row;
            last = row;
        }
    }
    return picture_rows(first, last);
}

// The image's changed rows to the platform's, and the whole picture repainted; a new
// window's image takes every row.
void show_rows(PictureRows rows)
{
    if (!presentation.image_known)
        rows = {0, frame_height};
    if (rows.count == 0)
        return;
    presentation.image_known = true;
    platform_copy_picture(presentation.image, rows.first, rows.count);
    platform_repaint_picture();
}

// The picture drawn so many drawings ago (1: the last), or nullptr once forgotten.
const ScreenMemory* drawn_screen(int ago)
{
    if (ago < 1 || ago > presentation.drawn_count)
        return nullptr;
    return &presentation.drawn[(presentation.drawn_newest - (ago - 1) + screens_kept) % screens_kept];
}

bool same_screen(const ScreenMemory& a, const ScreenMemory& b)
{
    return a.border_colour == b.border_colour && std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0 &&
           std::memcmp(a.colours, b.colours, sizeof a.colours) == 0;
}

// Into the platform's image that the next picture goes to, only where the picture it
// holds differs from next; our own image is then not what is shown.
void draw_in_place(uint32_t* pixels, int held, const ScreenMemory& next)
{
    PictureRows rows = draw_screen_memory(pixels, drawn_screen(held), next);
    presentation.drawn_newest = (presentation.drawn_newest + 1) % screens_kept;
    presentation.drawn[presentation.drawn_newest] = next;
    presentation.drawn_count += presentation.drawn_count < screens_kept ? 1 : 0;
    presentation.image_known = false;
    presentation.screen_known = false;
    platform_picture_drawn(rows.first, rows.count);
    platform_repaint_picture();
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
    presentation.screen_known = false;
    presentation.drawn_count = 0;
    presentation.area_width = client_width();
    presentation.area_height = client_height();
    presentation.full_screen = false;
}

void present_frame()
{
    if (settings.smooth_picture == 0) {
        presentation.screen_known = false;
        presentation.drawn_count = 0;
        show_rows(take_frame_buffer());
        return;
    }
    // The newest finished frame, whole (the buffer handed over is the window thread's
    // until the next take), drawn where it differs from the last: one equal to the
    // picture shown costs nothing more, as a still picture does without the smooth
    // picture.
    const ScreenMemory* next = take_handed_over_frame();
    if (next == nullptr) {
        if (!presentation.screen_known && presentation.drawn_count == 0)
            show_rows({0, 0});
        return;
    }
    if (presentation.drawn_count > 0 && same_screen(*drawn_screen(1), *next))
        return;
    int held = 0;
    if (uint32_t* pixels = platform_picture_pixels(held)) {
        draw_in_place(pixels, held, *next);
        return;
    }
    presentation.drawn_count = 0;
    const bool drawn_from_screen = presentation.screen_known && presentation.image_known;
    PictureRows rows = draw_screen_memory(presentation.image, drawn_from_screen ? &presentation.screen : nullptr, *next);
    presentation.screen = *next;
    presentation.screen_known = true;
    show_rows(rows);
}

void paint_frame()
{
    PicturePlacement placement = picture_placement();
    platform_paint_picture(placement.left, placement.top, placement.zoom_x, placement.zoom_y);
}
