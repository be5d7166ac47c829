// The tests' own connection to the X server: exact keycodes and pointer events through
// XTest, the input focus, window geometry and names, and pictures of the screen.
#pragma once

#include <string>

#include "picture.h"

using XWindowId = unsigned long;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Connects to $DISPLAY and turns key auto-repeat off, so that a held key sends one
// press and nothing else until its release. False with a message in error.
bool x_connect(std::string& error);

// Linux evdev code: the X server's keycode is that code + 8.
void x_key(int evdev_code, bool down);
// Types printable ASCII through the keycodes of the server's keymap, Shift as needed.
void x_type_text(const std::string& text);
void x_move_pointer(int x, int y);
// Button 1 is the left button.
void x_button(int button, bool down);
// A left-button click in the middle of the rectangle.
void x_click_centre(const ScreenRect& rect);

XWindowId x_input_focus();

// The window's rectangle in root coordinates; false when it is gone or unmapped.
bool x_window_rect(XWindowId window, ScreenRect& rect);
std::string x_window_name(XWindowId window);
// True when the window asks the window manager for one size only (its normal hints'
// smallest and largest size alike), that size then in width and height.
bool x_fixed_size(XWindowId window, int& width, int& height);

// What a window manager's close button does: WM_DELETE_WINDOW to the window.
void x_request_close(XWindowId window);

// Drags a file from a window of the tests' own and drops it on the window at the root
// position x, y, through the X drag-and-drop protocol (XDND, text/uri-list), as a file
// manager would. False with a message in error when the window does not take it.
bool x_drop_file(XWindowId window, int x, int y, const std::string& path, std::string& error);

// What the screen shows in the rectangle.
Picture x_capture(const ScreenRect& rect);
// The whole screen, at 0, 0.
ScreenRect x_screen_rect();
Picture x_capture_screen();

// A small mapped window of the tests' own, to take the focus from the program.
XWindowId x_create_other_window();
// A window of the tests' own over the rectangle of the screen, unmapped: shown, it hides
// what is under it, on top of every other window; gone again, the windows under it are
// exposed. It never takes the focus.
XWindowId x_create_cover(const ScreenRect& rect);
// Maps (on top) or unmaps the cover; the server has done it on return.
void x_show_cover(XWindowId window, bool shown);
