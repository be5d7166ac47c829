// The host picture of the MO5 screen: 320 x 200 pixels inside an 8-pixel border,
// kept up to date byte by byte as the machine writes its video memory.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int frame_width = 336;
constexpr int frame_height = 216;
constexpr int frame_pixels = frame_width * frame_height;
constexpr int border_size = 8;
constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int displayed_video_bytes = 8000;

// Pixel words: blue in bits 0-7, green in 8-15, red in 16-23, zero above.
struct Palette {
    uint32_t colours[16];
};

// Written by the frame thread while the window thread presents it: every pixel is
// stored and loaded as a relaxed atomic word (plain moves on x86).
struct FrameBuffer {
    alignas(64) uint32_t pixels[frame_pixels];
    int border_colour;  // the colour index last painted around the screen; the frame thread's
    // False while no one shows the pixels (the smooth picture is drawn from the screen
    // memory instead): the drawings then leave them alone, and the border's colour is
    // still kept. Changed with the frame thread stopped.
    bool drawn = true;
};

extern Palette palette;
extern FrameBuffer frame_buffer;

void build_palette();
// Draws the eight pixels of a video offset from its pixel byte (bit 7 leftmost) and
// its colour byte (foreground in the high nibble); nothing for 8000-8191.
void draw_video_pixels(int offset, uint8_t pixels, uint8_t colours);
void paint_border(int colour_index);
// The same two drawings into a picture of the caller's own (frame_pixels words).
void draw_video_pixels_into(uint32_t* picture, int offset, uint8_t pixels, uint8_t colours);
void paint_border_into(uint32_t* picture, int colour_index);
// Every pixel black, and drawn from now on: the picture when the window is created.
void clear_frame_buffer();

inline void store_pixel(int index, uint32_t colour)
{
    std::atomic_ref<uint32_t>(frame_buffer.pixels[index]).store(colour, std::memory_order_relaxed);
}

inline uint32_t load_pixel(int index)
{
    return std::atomic_ref<uint32_t>(frame_buffer.pixels[index]).load(std::memory_order_relaxed);
}
