// Keyboard, mouse, focus and joystick messages into the host input.
#include "host/events.h"
#include "host/win32/win32_shell.h"

namespace {

// The make code in bits 16-23 and the extended-key flag in bit 24.
int scan_code(LPARAM lparam) { return static_cast<int>((static_cast<uint32_t>(lparam) >> 16) & 0x1FF); }

uint32_t low_word(LPARAM lparam) { return static_cast<uint32_t>(lparam) & 0xFFFF; }
uint32_t high_word(LPARAM lparam) { return (static_cast<uint32_t>(lparam) >> 16) & 0xFFFF; }

}  // namespace

bool route_input_message(HWND window, UINT message, WPARAM, LPARAM lparam)
{
    switch (message) {
    case WM_KEYDOWN:
        on_key(scan_code(lparam), true);
        return true;
    case WM_KEYUP:
        on_key(scan_code(lparam), false);
        return true;
    case WM_SYSKEYUP:
        // A key pressed before Alt and released under it; the system keys themselves
        // still go to the default handling.
        on_system_key_up(scan_code(lparam));
        return false;
    case WM_KILLFOCUS:
        on_focus_out();  // the releases of the held keys go to the other window
        return false;
    case WM_MOUSEMOVE:
        on_mouse_move(low_word(lparam), high_word(lparam));
        return true;
    // The capture brings the release even when the pointer has left the window, where
    // the light pen's button would otherwise stay down.
    case WM_LBUTTONDOWN:
        SetCapture(window);
        on_left_button(true);
        return true;
    case WM_LBUTTONUP:
        ReleaseCapture();
        on_left_button(false);
        return true;
    case MM_JOY1MOVE:
    case MM_JOY2MOVE:
        on_joystick_move(message == MM_JOY1MOVE ? 1 : 2, low_word(lparam), high_word(lparam));
        return true;
    case MM_JOY1BUTTONDOWN:
    case MM_JOY2BUTTONDOWN:
        on_joystick_button(message == MM_JOY1BUTTONDOWN ? 1 : 2, true);
        return true;
    case MM_JOY1BUTTONUP:
    case MM_JOY2BUTTONUP:
        on_joystick_button(message == MM_JOY1BUTTONUP ? 1 : 2, false);
        return true;
    default:
        return false;
    }
}
