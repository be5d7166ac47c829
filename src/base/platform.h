// The platform layer: what the host logic needs of the desktop, declared once and
// defined by exactly one implementation chosen at link time (host/gtk for the desktop
// program, host/headless for mo5-run and the tests). The platform calls back into the
// core through the functions of host/events.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/menu_commands.h"

// The full path of the running program, and changing the working directory.
std::string platform_program_path();
void platform_change_directory(const std::string& directory);

// What the main window needs before it is created (on Windows its class "MO5", with its
// icon and menu); false when that fails. Where there is nothing to register, true.
bool platform_register_window_class();
// The one main window: title, a menu bar and under it the picture area of
// client_width x client_height, a size the user cannot change. The menu bar holds
// "&File" first, a command acting at once (on_file_command), then the menus of
// command_menus (base/menu_commands.h) in order, each item showing its text, its
// accelerator (accelerator_label) and, for check and radio items, a check state, all
// off at first. Choosing an item, or pressing its accelerator with Alt held, calls
// on_command(command) on the window thread; the accelerators work in full screen too,
// with the menu bar hidden, and like every key with Alt held they never reach the
// machine. Returns false when the window cannot be created.
bool platform_create_main_window(int client_width, int client_height, const std::string& title);
// The check state of a check or radio item as the host wants it shown; for radio items
// the host sets each item of the group. Never calls on_command.
void platform_set_menu_check(Command command, bool checked);
// A command that cannot be chosen is shown greyed; its accelerator then does nothing
// (or calls on_command, which ignores it). All are enabled at first.
void platform_set_menu_enabled(Command command, bool enabled);
void platform_set_title(const std::string& title);
// The window's picture area becomes width x height, the window growing or shrinking
// around it (menu bar and frame included). In full screen the size is kept for the
// window that leaving full screen restores. The platform reports the area's new size
// through on_picture_area_size, during this call or later.
void platform_set_picture_area_size(int width, int height);
// On: the window becomes a borderless window over the whole monitor it is on, above
// the others, with the menu bar hidden: the picture area is the whole monitor. Off: the
// window as it was, with its menu bar and the picture area last set. Each change of the
// area's size is reported through on_picture_area_size, during this call or later. A
// request for the state the window is in does nothing.
void platform_set_full_screen(bool on);
// Runs the event loop until platform_quit is called.
void platform_run_event_loop();
// Queues a close request for the window thread and returns at once; callable from any
// thread. Without a window it does nothing.
void platform_post_close_request();
void platform_quit();
// Called by waits on the window thread (the File command waiting for a running frame):
// handles the window thread's pending events, or waits a moment when there are none,
// so that a frame thread waiting for the window thread (its message box) can finish.
void platform_run_pending_events();

// A periodic callback on a thread of its own that never overlaps itself; stopping it
// lets a running callback end first. Period 0: the callback runs again as soon as it
// returns (frames back to back), until stopped.
void platform_start_frame_timer(int period_ms, void (*callback)());
void platform_stop_frame_timer();

// A presentation tick on the window thread (it calls on_present_tick).
void platform_start_present_timer(int period_ms);
void platform_stop_present_timer();
// From any thread, without waiting: on_present_tick runs on the window thread soon, as
// if the present timer had ticked (while it runs). Wakes that come before it has run
// may run it once.
void platform_wake_present_tick();

// The picture: the platform keeps an image of the 336 x 216 pixel words of the frame
// buffer (0x00RRGGBB, rows top to bottom), black when the window is created, and the
// window shows only that image. When to copy and to repaint is host/presentation's
// choice; all three run on the window thread.
// Copies row_count rows from first_row on of a whole picture (frame_pixels words) into
// the same rows of the image; nothing is shown yet.
void platform_copy_picture(const uint32_t* pixels, int first_row, int row_count);
// The words of an image to draw the next picture into, in place of a copy, where the
// platform can give them as one whole picture (frame_pixels words, no padding between
// rows); nullptr where it cannot. A platform may keep a few images and show them in
// turn (the next to draw into is then one the display has finished reading): held says
// which picture drawn before through platform_picture_drawn the image holds, 1 for the
// last one, 2 for the one before it, and so on, or 0 for none of them. Valid until the
// next call into the platform. Nothing written shows until platform_picture_drawn
// names the rows changed from what the image held (none at all is allowed); that image
// is then the one shown, and it holds the last picture drawn.
uint32_t* platform_picture_pixels(int& held);
void platform_picture_drawn(int first_row, int row_count);
// Asks for the whole picture to be painted again from the image: the platform calls
// on_paint soon, as it does when the window needs repainting.
void platform_repaint_picture();
// During on_paint only: paints the image where the window needs it, each pixel a
// zoom_x x zoom_y block, its top-left corner at (left, top) of the picture area, and
// the rest of the area black (in the window the picture fills the area: left and top
// are 0).
void platform_paint_picture(int left, int top, int zoom_x, int zoom_y);

// A modal message box with one OK button; the calling thread (window or frame thread)
// waits until the user dismisses it.
enum class MessageKind { warning, fatal };
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind);

// The open-file dialog: starts in initial_directory, offers "MR5 Files (*.mr5)" first
// and "All Files (*.*)" second, "mr5" as default extension. Nothing when cancelled.
std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory);
// The save dialog, modal over the main window: titled "Save snapshot", starts in
// initial_directory with initial_name filled in, the same two filters, ".mr5" added to
// a name typed without an extension, and an existing file chosen only once the user
// has confirmed that it is to be replaced. The whole path, or nothing when cancelled.
std::optional<std::string> platform_save_file_dialog(const std::string& initial_directory,
                                                     const std::string& initial_name);

// The audio stream: 22050 Hz, unsigned 8-bit, mono, played straight from the ring in
// whole passes; at every wrap to position 0 the window thread runs on_audio_pass_done.
// Returns false when no device could be opened.
bool platform_open_audio(const uint8_t* ring, uint32_t ring_size);
void platform_pause_audio();
void platform_restart_audio();

// Joystick capture for joystick 1 or 2 (positions 0..65535, change threshold 10, button
// events). Returns false when that joystick cannot be captured.
bool platform_capture_joystick(int joystick);
