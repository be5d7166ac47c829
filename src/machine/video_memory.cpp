/*
 * Draws the two video planes into the frame buffer by byte offset, and copies them out together
 * with the border colour.
 */
#include "machine/video_memory.h"

#include <cstring>

void draw_video_byte(int offset)
{
    draw_video_pixels(offset, machine.ram[offset], machine.colour_plane[offset]);
}

void draw_whole_screen()
{
    for (int offset = 0; offset < displayed_video_bytes; ++offset)
        draw_video_byte(offset);
    // Bits 1-4 of port A hold the border colour: a stored 0x0B gives 5.
    paint_border((io_stored(0xA7C0) >> 1) & 0x0F);
}

void draw_frame_buffer(bool drawn)
{
    bool was_drawn = frame_buffer.drawn;
    frame_buffer.drawn = drawn;
    // Turning it on when already on repaints nothing.
    if (drawn && !was_drawn)
        draw_whole_screen();
}

void copy_screen_memory(ScreenMemory& into)
{
    std::memcpy(into.pixels, machine.ram, sizeof into.pixels);
    std::memcpy(into.colours, machine.colour_plane, sizeof into.colours);
    into.border_colour = frame_buffer.border_colour;
}
