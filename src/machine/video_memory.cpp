#include "machine/video_memory.h"

void draw_video_byte(int offset)
{
    draw_video_pixels(offset, machine.ram[offset], machine.colour_plane[offset]);
}
