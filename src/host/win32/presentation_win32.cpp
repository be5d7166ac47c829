// The picture in the window: a 32-bit top-down bitmap section, selected into a memory
// context and stretched into the client area by the zoom factors.
//
// The core owns the frame buffer's pixels (video/frame_buffer.h), which the frame thread
// writes as relaxed atomic words. Each presentation copies them into the section with
// the matching loads (plain moves on x86, 290 KB ten times a second) and GDI reads only
// the section, so no pixel is read in a data race and the frame thread never waits.
#include "base/platform.h"
#include "base/reports.h"
#include "host/events.h"
#include "host/win32/win32_shell.h"
#include "video/frame_buffer.h"

namespace {

struct Presentation {
    HDC window_dc = nullptr;  // taken at creation, as the original did
    HDC memory_dc = nullptr;
    HBITMAP bitmap = nullptr;
    uint32_t* pixels = nullptr;
    HDC paint_dc = nullptr;  // set during WM_PAINT
};
Presentation presentation;

HBITMAP create_bitmap_section(uint32_t** pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = frame_width;
    info.bmiHeader.biHeight = -frame_height;  // top-down: row 0 at the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = static_cast<uint32_t*>(bits);
    return bitmap;
}

void copy_frame_buffer(uint32_t* to)
{
    for (int i = 0; i < frame_pixels; ++i)
        to[i] = load_pixel(i);
    GdiFlush();  // GDI may batch: the section is written behind its back
}

}  // namespace

void create_presentation(HWND window)
{
    presentation.window_dc = GetDC(window);
    presentation.memory_dc = CreateCompatibleDC(nullptr);
    presentation.bitmap = create_bitmap_section(&presentation.pixels);
    if (presentation.bitmap == nullptr)
        report_fatal(string_frame_buffer_failed);
}

void release_presentation(HWND window)
{
    if (presentation.bitmap != nullptr)
        DeleteObject(presentation.bitmap);
    if (presentation.memory_dc != nullptr)
        DeleteDC(presentation.memory_dc);
    if (presentation.window_dc != nullptr)
        ReleaseDC(window, presentation.window_dc);
    presentation = {};
}

void paint_window(HWND window)
{
    PAINTSTRUCT paint;
    presentation.paint_dc = BeginPaint(window, &paint);
    on_paint();
    presentation.paint_dc = nullptr;
    EndPaint(window, &paint);
}

// Into the paint context during WM_PAINT, where a failed copy is fatal (2260); into
// the window's own context on a tick, where the next tick tries again.
void platform_present_frame(int zoom_x, int zoom_y)
{
    if (presentation.bitmap == nullptr)
        return;  // reported at creation; the window closes
    bool painting = presentation.paint_dc != nullptr;
    HDC target = painting ? presentation.paint_dc : presentation.window_dc;
    copy_frame_buffer(presentation.pixels);
    HGDIOBJ previous = SelectObject(presentation.memory_dc, presentation.bitmap);
    SetStretchBltMode(target, COLORONCOLOR);
    BOOL copied = StretchBlt(target, 0, 0, frame_width * zoom_x, frame_height * zoom_y, presentation.memory_dc, 0,
                             0, frame_width, frame_height, SRCCOPY);
    SelectObject(presentation.memory_dc, previous);
    if (painting && !copied)
        report_fatal(string_paint_error);
}
