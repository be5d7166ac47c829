// The two video planes drawn into the frame buffer.
#pragma once

#include <cstdint>

#include "machine/hot_inline.h"
#include "machine/memory_map.h"
#include "video/frame_buffer.h"
#include "video/screen_memory.h"

// Redraws the eight pixels of a video offset from both planes; nothing for 8000-8191.
void draw_video_byte(int offset);
// Every displayed byte from both planes, and the border in port A's colour.
void draw_whole_screen();
// Whether the frame buffer is drawn as the machine writes its video memory and port A;
// turned on, it is drawn whole from memory at once. Set with the frame thread stopped.
void draw_frame_buffer(bool drawn);
// What the picture is drawn from now: both displayed planes and the border's colour.
void copy_screen_memory(ScreenMemory& into);

// A store into video memory: into the selected plane, then its eight pixels redrawn
// (with the value just stored, rather than reading it back).
HOT_INLINE void video_store(uint16_t address, uint8_t value)
{
    bus_map.video_plane[address] = value;
    bool pixel_plane = bus_map.video_plane == machine.ram;
    uint8_t pixels = pixel_plane ? value : machine.ram[address];
    uint8_t colours = pixel_plane ? machine.colour_plane[address] : value;
    draw_video_pixels(address, pixels, colours);
}
