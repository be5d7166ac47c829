#include "video/frame_buffer.h"

#include <cstring>

Palette palette;
FrameBuffer frame_buffer;

namespace {

// The screen's top-left pixel, inside the border; the border's rows above the screen.
constexpr int first_screen_pixel = border_size * frame_width + border_size;
constexpr int border_band = border_size * frame_width;

uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return (red << 16) | (green << 8) | blue; }

// For each pixel byte, the eight masks that select the foreground (all ones) or the
// background (zero), leftmost pixel (bit 7) first: one load per pixel instead of
// isolating its bit. Selecting by mask rather than by branch: pixel data is as good as
// random to the branch predictor.
struct PixelMasks {
    uint32_t masks[256][8];
};

constexpr PixelMasks make_pixel_masks()
{
    PixelMasks table{};
    for (unsigned pixels = 0; pixels < 256; ++pixels)
        for (unsigned k = 0; k < 8; ++k)
            table.masks[pixels][k] = ((pixels >> (7 - k)) & 1) ? 0xFFFFFFFFu : 0u;
    return table;
}

alignas(32) constexpr PixelMasks pixel_masks = make_pixel_masks();

}  // namespace

void build_palette()
{
    // Bit 0 of the index selects red, bit 1 green, bit 2 blue; the upper eight are the
    // half-bright set, except 15, which is orange rather than a second white.
    for (uint32_t index = 0; index < 15; ++index) {
        uint32_t off = index < 8 ? 0x00 : 0x7F;
        uint32_t red = (index & 1) ? 0xFF : off;
        uint32_t green = (index & 2) ? 0xFF : off;
        uint32_t blue = (index & 4) ? 0xFF : off;
        palette.colours[index] = rgb(red, green, blue);
    }
    palette.colours[15] = rgb(0xFF, 0x7F, 0x00);
}

namespace {

// Each drawing once, for the frame buffer (atomic stores: the window thread may be
// reading it) and for a picture of one thread's own (plain stores, eight pixels at once).
struct FrameBufferStore {
    void operator()(int index, uint32_t colour) const { store_pixel(index, colour); }
    void eight(int index, const uint32_t* colours) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k)
            store_pixel(index + k, colours[k]);
    }
};

struct PictureStore {
    uint32_t* picture;
    void operator()(int index, uint32_t colour) const { picture[index] = colour; }
    void eight(int index, const uint32_t* colours) const { std::memcpy(picture + index, colours, 8 * sizeof(uint32_t)); }
};

template <typename Store>
void draw_eight_pixels(Store store, int offset, uint8_t pixels, uint8_t colours)
{
    if (offset >= displayed_video_bytes)
        return;
    uint32_t fg = palette.colours[colours >> 4];
    uint32_t bg = palette.colours[colours & 0x0F];
    uint32_t fg_xor_bg = fg ^ bg;
    int i = first_screen_pixel + 8 * offset + 16 * (offset / 40);
    // Computed apart from the picture, which the compiler cannot tell from the table:
    // the eight words are then worked out side by side.
    uint32_t masks[8];
    std::memcpy(masks, pixel_masks.masks[pixels], sizeof masks);
    uint32_t eight[8];
    for (int k = 0; k < 8; ++k)
        eight[k] = bg ^ (fg_xor_bg & masks[k]);
    store.eight(i, eight);
}

template <typename Store>
void paint_border_with(Store store, int colour_index)
{
    uint32_t c = palette.colours[colour_index];
    int i = 0;
    for (; i < border_band; ++i)
        store(i, c);
    for (int row = 0; row < screen_height; ++row) {
        for (int k = 0; k < border_size; ++k)
            store(i++, c);
        i += screen_width;
        for (int k = 0; k < border_size; ++k)
            store(i++, c);
    }
    for (int k = 0; k < border_band; ++k)
        store(i++, c);
}

}  // namespace

void draw_video_pixels(int offset, uint8_t pixels, uint8_t colours)
{
    if (!frame_buffer.drawn)
        return;
    draw_eight_pixels(FrameBufferStore{}, offset, pixels, colours);
}

void paint_border(int colour_index)
{
    frame_buffer.border_colour = colour_index;
    if (!frame_buffer.drawn)
        return;
    paint_border_with(FrameBufferStore{}, colour_index);
}

void draw_video_pixels_into(uint32_t* picture, int offset, uint8_t pixels, uint8_t colours)
{
    draw_eight_pixels(PictureStore{picture}, offset, pixels, colours);
}

void paint_border_into(uint32_t* picture, int colour_index) { paint_border_with(PictureStore{picture}, colour_index); }

void clear_frame_buffer()
{
    for (int i = 0; i < frame_pixels; ++i)
        store_pixel(i, 0);
    frame_buffer.border_colour = 0;
    frame_buffer.drawn = true;
}
