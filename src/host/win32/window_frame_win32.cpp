// The main window's frame: its size for a given client area, and full screen as a
// borderless popup over the whole monitor, without the menu bar.
#include "host/win32/win32_shell.h"

#include <algorithm>

#include "base/platform.h"

namespace {

struct Frame {
    bool full_screen = false;
    int picture_width = 0;  // the client area out of full screen, in device pixels at any DPI
    int picture_height = 0;
    // The window before full screen.
    LONG_PTR style = 0;
    LONG_PTR ex_style = 0;
    WINDOWPLACEMENT placement{};
};
Frame frame;

// The top-left corner stays where it is.
void resize_client_area(HWND window, int client_width, int client_height)
{
    RECT outer{0, 0, client_width, client_height};
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    if (AdjustWindowRectEx(&outer, style, GetMenu(window) != nullptr, ex_style))
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fit_client_area(window, client_width, client_height);
}

// Over the monitor that holds most of the window, above the others; the menu itself is
// kept (window_menu), with its marks. Where the monitor is unknown the window stays.
void enter_full_screen(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    frame.placement.length = sizeof frame.placement;
    if (!GetWindowPlacement(window, &frame.placement))
        return;
    frame.style = GetWindowLongPtrA(window, GWL_STYLE);
    frame.ex_style = GetWindowLongPtrA(window, GWL_EXSTYLE);
    frame.full_screen = true;
    SetMenu(window, nullptr);
    SetWindowLongPtrA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrA(window, GWL_EXSTYLE, 0);
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// The window as it was, with its menu bar, then the client area last asked for (a zoom
// chosen meanwhile).
void leave_full_screen(HWND window)
{
    frame.full_screen = false;
    SetWindowLongPtrA(window, GWL_STYLE, frame.style);
    SetWindowLongPtrA(window, GWL_EXSTYLE, frame.ex_style);
    SetMenu(window, window_menu());
    SetWindowPlacement(window, &frame.placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    resize_client_area(window, frame.picture_width, frame.picture_height);
}

}  // namespace

// The frame and menu-bar metrics do not always add up to the real non-client area
// (themes, a menu bar's bottom line, a menu bar wrapped on two lines, another DPI): the
// window is then resized until the client area is exactly the picture.
void fit_client_area(HWND window, int client_width, int client_height)
{
    RECT client;
    RECT outer;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!GetClientRect(window, &client) || !GetWindowRect(window, &outer))
            return;
        int dx = client_width - (client.right - client.left);
        int dy = client_height - (client.bottom - client.top);
        if (dx == 0 && dy == 0)
            return;
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + dx, outer.bottom - outer.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The window's own client area: in full screen, what leaving it restores.
void platform_set_picture_area_size(int width, int height)
{
    frame.picture_width = width;
    frame.picture_height = height;
    HWND window = main_window();
    if (window != nullptr && !frame.full_screen)
        resize_client_area(window, width, height);
}

// The system keeps a window within the screen's size plus its frame; a zoom chosen
// beyond that still gets its whole picture area, the window then larger than the screen.
void allow_picture_area(HWND window, MINMAXINFO& limits)
{
    RECT outer;
    RECT client;
    if (frame.full_screen || !GetWindowRect(window, &outer) || !GetClientRect(window, &client))
        return;
    LONG width = frame.picture_width + (outer.right - outer.left) - (client.right - client.left);
    LONG height = frame.picture_height + (outer.bottom - outer.top) - (client.bottom - client.top);
    limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, width);
    limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, height);
}

void keep_picture_area(HWND window)
{
    if (!frame.full_screen)
        fit_client_area(window, frame.picture_width, frame.picture_height);
}

void platform_set_full_screen(bool on)
{
    HWND window = main_window();
    if (window == nullptr || on == frame.full_screen)
        return;
    if (on)
        enter_full_screen(window);
    else
        leave_full_screen(window);
}
