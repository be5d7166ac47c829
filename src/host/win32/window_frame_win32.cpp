// The main window's frame: its size for a given client area, and full screen as a
// borderless popup over the whole monitor, without the menu bar.
#include "host/win32/win32_shell.h"

namespace {

struct WindowedFrame {
    bool full_screen = false;
    LONG_PTR style = 0;
    LONG_PTR ex_style = 0;
    WINDOWPLACEMENT placement{};
};
WindowedFrame windowed;

}  // namespace

// The frame and menu-bar metrics do not always add up to the real non-client area
// (themes, a menu bar's bottom line, a menu bar wrapped on two lines): the window is
// then resized until the client area is exactly the picture.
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

bool in_full_screen() { return windowed.full_screen; }

// The monitor that holds most of the window. Its size, the new client area, in width
// and height.
bool enter_full_screen(HWND window, int& width, int& height)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return false;
    if (!windowed.full_screen) {
        windowed.placement.length = sizeof windowed.placement;
        if (!GetWindowPlacement(window, &windowed.placement))
            return false;
        windowed.style = GetWindowLongPtrA(window, GWL_STYLE);
        windowed.ex_style = GetWindowLongPtrA(window, GWL_EXSTYLE);
        windowed.full_screen = true;
    }
    SetMenu(window, nullptr);  // the menu itself is kept (window_menu), with its marks
    SetWindowLongPtrA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrA(window, GWL_EXSTYLE, 0);
    const RECT& area = monitor.rcMonitor;
    width = area.right - area.left;
    height = area.bottom - area.top;
    SetWindowPos(window, HWND_TOP, area.left, area.top, width, height, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    return true;
}

// The window as it was, its menu bar back; the caller then sizes its client area for
// the zoom.
void leave_full_screen(HWND window)
{
    if (!windowed.full_screen)
        return;
    windowed.full_screen = false;
    SetWindowLongPtrA(window, GWL_STYLE, windowed.style);
    SetWindowLongPtrA(window, GWL_EXSTYLE, windowed.ex_style);
    SetMenu(window, window_menu());
    SetWindowPlacement(window, &windowed.placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
