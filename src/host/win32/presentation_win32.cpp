// The picture in the window: the platform's image is a 32-bit top-down bitmap section,
// selected into a memory context and stretched into the client area by the zoom
// factors at the place the host gives, black around it, always through the context of
// a WM_PAINT.
#include <cstring>

#include "base/platform.h"
#include "base/reports.h"
#include "host/events.h"
#include "host/win32/win32_shell.h"
#include "video/frame_buffer.h"

namespace {

struct Presentation {
    HDC memory_dc = nullptr;
    HBITMAP bitmap = nullptr;
    uint32_t* pixels = nullptr;  // the section's
    HDC paint_dc = nullptr;      // set during WM_PAINT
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

// The four bands of the client area beside the picture (full screen's margins; in the
// window the picture fills the area and there are none).
void paint_black_around(HDC target, const RECT& picture)
{
    RECT client;
    if (!GetClientRect(main_window(), &client))
        return;
    const RECT bands[] = {
        {client.left, client.top, client.right, picture.top},
        {client.left, picture.bottom, client.right, client.bottom},
        {client.left, picture.top, picture.left, picture.bottom},
        {picture.right, picture.top, client.right, picture.bottom},
    };
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top)
            PatBlt(target, band.left, band.top, band.right - band.left, band.bottom - band.top, BLACKNESS);
}

}  // namespace

void create_presentation()
{
    presentation.memory_dc = CreateCompatibleDC(nullptr);
    presentation.bitmap = create_bitmap_section(&presentation.pixels);
    if (presentation.bitmap == nullptr)
        report_fatal(string_frame_buffer_failed);
    else
        std::memset(presentation.pixels, 0, frame_pixels * sizeof(uint32_t));  // black
}

void release_presentation()
{
    if (presentation.bitmap != nullptr)
        DeleteObject(presentation.bitmap);
    if (presentation.memory_dc != nullptr)
        DeleteDC(presentation.memory_dc);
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

// The section's words are the picture's: blue in the low byte, as BI_RGB has it.
void platform_copy_picture(const uint32_t* pixels, int first_row, int row_count)
{
    if (presentation.bitmap == nullptr)
        return;
    GdiFlush();  // GDI may still be reading the section for a paint it has batched
    size_t first = static_cast<size_t>(first_row) * frame_width;
    std::memcpy(presentation.pixels + first, pixels + first, static_cast<size_t>(row_count) * frame_width * sizeof(uint32_t));
}

// The picture is always copied in.
uint32_t* platform_picture_pixels(int& held)
{
    held = 0;
    return nullptr;
}
void platform_picture_drawn(int, int) {}

void platform_repaint_picture()
{
    if (HWND window = main_window())
        InvalidateRect(window, nullptr, FALSE);
}

// BeginPaint has clipped the context to what needs painting. A failed copy is fatal.
void platform_paint_picture(int left, int top, int zoom_x, int zoom_y)
{
    if (presentation.bitmap == nullptr || presentation.paint_dc == nullptr)
        return;  // a failed creation was reported then; the window closes
    HDC target = presentation.paint_dc;
    int width = frame_width * zoom_x;
    int height = frame_height * zoom_y;
    paint_black_around(target, RECT{left, top, left + width, top + height});
    HGDIOBJ previous = SelectObject(presentation.memory_dc, presentation.bitmap);
    SetStretchBltMode(target, COLORONCOLOR);
    BOOL copied = StretchBlt(target, left, top, width, height, presentation.memory_dc, 0, 0, frame_width,
                             frame_height, SRCCOPY);
    SelectObject(presentation.memory_dc, previous);
    if (!copied)
        report_fatal(string_paint_error);
}
