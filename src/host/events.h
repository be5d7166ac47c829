// What the platform layer calls when something happens on the host. Each routes to
// the operation that handles it, as a window procedure would.
#pragma once

#include <cstdint>
#include <string>

#include "base/menu_commands.h"

// The creation sequence, once the main window exists: frame buffer and presentation,
// audio, joysticks, timers, the menu items' states. A failure is reported by its step and the others still run.
void on_create();
void on_file_command();
// An item of the menus after File, or its accelerator (base/menu_commands.h).
void on_command(Command command);
// A snapshot named on the command line or dropped on the window: the File command with
// the file already chosen.
void on_open_file(const std::string& path);
// scan_code: the set-1 make code with the extended-key flag as bit 8 (0..511).
void on_key(int scan_code, bool down);
// A key released while Alt is held (a system key): it reaches the machine only when the
// machine saw the key go down, before Alt was pressed.
void on_system_key_up(int scan_code);
// The window lost the keyboard focus: every key the host keyboard holds is released.
void on_focus_out();
// The picture area has this size in pixels now. A new window's area is the size it was
// created with; the platform calls this whenever the size changes (after
// platform_set_picture_area_size or platform_set_full_screen; calling it when nothing
// changed is harmless).
void on_picture_area_size(int width, int height);
// Picture-area pixels: (0, 0) is its top-left corner, in full screen the monitor's.
void on_mouse_move(uint32_t x, uint32_t y);
void on_left_button(bool down);
// joystick 1 or 2; x and y 0..65535.
void on_joystick_move(int joystick, uint32_t x, uint32_t y);
void on_joystick_button(int joystick, bool down);
void on_present_tick();
void on_paint();
void on_audio_pass_done();
// Both run the release sequence: timers stopped (a running frame ends first), then the
// event loop is ended. Repeating it is harmless. A close request during the File
// command waits until the command has finished.
void on_close_request();
void on_destroy();

// For reset_emulator: no close deferred or under way.
void reset_events();
