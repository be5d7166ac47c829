// The picture: on a tick, when the frame buffer differs from the picture last shown, it
// is copied, scaled by the zoom into an RGBA image of the canvas's size (each pixel a
// zoom_x x zoom_y block) and put on the canvas. A canvas keeps what was put on it, so a
// paint has nothing to redo and a still machine costs one comparison a tick.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <emscripten/emscripten.h>

#include "base/platform.h"
#include "host/web/web_shell.h"
#include "video/frame_buffer.h"

namespace {

struct ShownPicture {
    uint32_t pixels[frame_pixels];  // the frame buffer's words as last put on the canvas
    bool valid = false;
    std::vector<uint32_t> rgba;  // the canvas's image, sized once for the zoom
    double first_machine_picture_ms = -1;  // the first put after the machine's first frame
};
ShownPicture shown;

// The presentation policy: whether the frame buffer has changed since the last copy.
bool frame_buffer_differs()
{
    if (!shown.valid)
        return true;
    for (int i = 0; i < frame_pixels; ++i)
        if (shown.pixels[i] != load_pixel(i))
            return true;
    return false;
}

// The frame thread is this thread: the buffer does not change during the copy.
void copy_frame_buffer()
{
    for (int i = 0; i < frame_pixels; ++i)
        shown.pixels[i] = load_pixel(i);
    shown.valid = true;
}

// Frame-buffer words hold red in bits 16-23 and blue in 0-7; an RGBA image keeps red
// in its first byte, which is a word's low byte on the page's little-endian memory.
uint32_t rgba_word(uint32_t pixel)
{
    return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

void put_scaled(int zoom_x, int zoom_y)
{
    int width = frame_width * zoom_x;
    int height = frame_height * zoom_y;
    shown.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint32_t* out = shown.rgba.data();
    for (int row = 0; row < frame_height; ++row) {
        uint32_t* line = out;
        for (int column = 0; column < frame_width; ++column) {
            uint32_t word = rgba_word(shown.pixels[row * frame_width + column]);
            for (int repeat = 0; repeat < zoom_x; ++repeat)
                *out++ = word;
        }
        for (int repeat = 1; repeat < zoom_y; ++repeat, out += width)
            std::copy(line, line + width, out);
    }
    mo5_js_put_image(reinterpret_cast<const uint8_t*>(shown.rgba.data()), width, height);
    if (shown.first_machine_picture_ms < 0 && first_machine_frame_ms() >= 0)
        shown.first_machine_picture_ms = emscripten_get_now();
}

}  // namespace

void platform_present_frame(int zoom_x, int zoom_y)
{
    if (page_stopped() || zoom_x < 1 || zoom_y < 1 || !frame_buffer_differs())
        return;
    copy_frame_buffer();
    put_scaled(zoom_x, zoom_y);
}

// The first picture of a running machine on the canvas, on the page's clock; -1 before it.
extern "C" EMSCRIPTEN_KEEPALIVE double web_first_machine_picture() { return shown.first_machine_picture_ms; }
