// The platform layer: what the host logic needs of the desktop, declared once and
// defined by exactly one implementation chosen at link time (host/gtk for the desktop
// program, host/headless for mo5-run and the tests). The platform calls back into the
// core through the functions of host/events.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The full path of the running program, and changing the working directory.
std::string platform_program_path();
void platform_change_directory(const std::string& directory);

// What the main window needs before it is created (on Windows its class "MO5", with its
// icon and menu); false when that fails. Where there is nothing to register, true.
bool platform_register_window_class();
// The one main window: fixed client size, title, the single "&File" menu command.
// Returns false when the window cannot be created.
bool platform_create_main_window(int client_width, int client_height, const std::string& title);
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
// lets a running callback end first.
void platform_start_frame_timer(int period_ms, void (*callback)());
void platform_stop_frame_timer();

// A presentation tick on the window thread (it calls on_present_tick).
void platform_start_present_timer(int period_ms);
void platform_stop_present_timer();

// The picture: the platform keeps an image of the 336 x 216 pixel words of the frame
// buffer (0x00RRGGBB, rows top to bottom), black when the window is created, and the
// window shows only that image. When to copy and to repaint is host/presentation's
// choice; all three run on the window thread.
// Copies a whole picture into the image; nothing is shown yet.
void platform_copy_picture(const uint32_t* pixels);
// Asks for the whole picture to be painted again from the image: the platform calls
// on_paint soon, as it does when the window needs repainting.
void platform_repaint_picture();
// During on_paint only: paints the image where the window needs it, into the top-left
// client area, each pixel a zoom_x x zoom_y block.
void platform_paint_picture(int zoom_x, int zoom_y);

// A modal message box with one OK button; the calling thread (window or frame thread)
// waits until the user dismisses it.
enum class MessageKind { warning, fatal };
void platform_message_box(const std::string& caption, const std::string& text, MessageKind kind);

// The open-file dialog: starts in initial_directory, offers "MR5 Files (*.mr5)" first
// and "All Files (*.*)" second, "mr5" as default extension. Nothing when cancelled.
std::optional<std::string> platform_open_file_dialog(const std::string& initial_directory);

// The audio stream: 22050 Hz, unsigned 8-bit, mono, played straight from the ring in
// whole passes; at every wrap to position 0 the window thread runs on_audio_pass_done.
// Returns false when no device could be opened.
bool platform_open_audio(const uint8_t* ring, uint32_t ring_size);
void platform_pause_audio();
void platform_restart_audio();

// Joystick capture for joystick 1 or 2 (positions 0..65535, change threshold 10, button
// events). Returns false when that joystick cannot be captured.
bool platform_capture_joystick(int joystick);
