// The picture: the image the presentation copies in, scaled by the zoom into an RGBA
// image of the canvas's size (each pixel a zoom_x x zoom_y block) and put on the canvas.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <emscripten/emscripten.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/web/web_shell.h"
#include "video/frame_buffer.h"

namespace {

struct ShownPicture {
    uint32_t pixels[frame_pixels];  // the image: the frame buffer's words as last copied
    std::vector<uint32_t> rgba;  // the canvas's image, sized once for the zoom
    double first_machine_picture_ms = -1;  // the first put after the machine's first frame
};
ShownPicture shown;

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

void platform_copy_picture(const uint32_t* pixels, int first_row, int row_count)
{
    std::copy(pixels + first_row * frame_width, pixels + (first_row + row_count) * frame_width,
              shown.pixels + first_row * frame_width);
}

// A canvas keeps what was put on it and nothing covers it: the paint is done at once.
// The picture is always copied in.
uint32_t* platform_picture_pixels(int& held)
{
    held = 0;
    return nullptr;
}
void platform_picture_drawn(int, int) {}

void platform_repaint_picture()
{
    if (!page_stopped())
        on_paint();
}

// The page has no full screen: the picture always fills the canvas.
void platform_paint_picture(int, int, int zoom_x, int zoom_y)
{
    if (zoom_x >= 1 && zoom_y >= 1)
        put_scaled(zoom_x, zoom_y);
}

// The first picture of a running machine on the canvas, on the page's clock; -1 before it.
extern "C" EMSCRIPTEN_KEEPALIVE double web_first_machine_picture() { return shown.first_machine_picture_ms; }
