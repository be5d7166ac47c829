// Scripting hooks of the headless platform (platform_headless.cpp), for the unit tests
// and mo5-run. Nothing here is shown or played: dialogs answer from a queue, message
// boxes are recorded, the frame callback is kept for the caller to drive.
//
// Every function is safe to call from any thread (the frame runner may report from
// the frame thread while the test reads the record).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

// Back to the state at program start: empty dialog queue, no messages, no close
// request, no window, audio and joysticks succeed, counters at zero, image and window
// picture black, stderr printing off, program path the real one.
void headless_reset();

// --- open-file dialog -------------------------------------------------------------
// Each dialog takes the front of the queue; an empty queue means the user cancels.
void headless_queue_dialog_path(const std::string& path);
void headless_queue_dialog_cancel();
void headless_clear_dialog_queue();
// How many dialogs were run, and the initial directory the last one was given.
int headless_dialog_count();
std::string headless_last_dialog_directory();

// --- save dialog ------------------------------------------------------------------
// The same as the open-file dialog's, with a queue of its own.
void headless_queue_save_dialog_path(const std::string& path);
void headless_queue_save_dialog_cancel();
int headless_save_dialog_count();
std::string headless_last_save_dialog_directory();
std::string headless_last_save_dialog_name();

// --- message boxes ----------------------------------------------------------------
struct HeadlessMessage {
    std::string caption;
    std::string text;
    MessageKind kind;
};
// When on, every box is also printed to stderr as "CAPTION: TEXT" (one line).
void headless_set_print_messages(bool on);
std::vector<HeadlessMessage> headless_messages();
void headless_clear_messages();
// True once a fatal box has been shown since the last reset / clear.
bool headless_fatal_reported();

// --- window and close requests ----------------------------------------------------
// Whether platform_register_window_class and platform_create_main_window succeed
// (default true).
void headless_set_window_registration_succeeds(bool ok);
void headless_set_window_creation_succeeds(bool ok);
bool headless_window_exists();
std::string headless_window_title();  // as created or last set
// The picture area: as created or last set, or the monitor's in full screen.
int headless_window_client_width();
int headless_window_client_height();
// The monitor that full screen covers (default 1024 x 768).
void headless_set_monitor_size(int width, int height);
bool headless_full_screen();
// The menu items' states as the host last set them (off and enabled at first).
bool headless_menu_checked(Command command);
bool headless_menu_enabled(Command command);
// Number of platform_post_close_request calls (with or without a window).
int headless_close_request_count();
bool headless_close_requested();  // headless_close_request_count() > 0
// Delivers the close requests posted while the window existed to on_close_request,
// as the window thread would; platform_run_event_loop does the same.
void headless_pump_events();
bool headless_quit_called();

// Called on every platform_run_pending_events (a wait on the window thread), e.g. to
// let a test's second thread go on; nullptr for none.
void headless_set_pending_events_hook(void (*hook)());
int headless_pending_events_count();

// --- program path and working directory --------------------------------------------
// Overrides platform_program_path (default: the running executable).
void headless_set_program_path(const std::string& path);
// The last directory given to platform_change_directory (recorded, not entered).
std::string headless_current_directory();

// --- timers -----------------------------------------------------------------------
// The frame callback is never run by a thread here: the caller calls frame_tick.
bool headless_frame_timer_running();
int headless_frame_timer_period_ms();
void (*headless_frame_callback())();
bool headless_present_timer_running();
int headless_present_timer_period_ms();
// How many times platform_wake_present_tick was called (the tick is not run: the
// caller presents).
int headless_present_wake_count();

// --- the picture ----------------------------------------------------------------------
// The image shown (frame_pixels words, black at the start) as platform_copy_picture
// (or a drawing into platform_picture_pixels) left it, and how many copies (or
// drawings) and repaint requests there were.
std::vector<uint32_t> headless_picture_image();
int headless_picture_copy_count();
// How many images platform_picture_pixels gives in turn, 0 for none: a copy then (at
// the start it gives one, the image itself).
void headless_offer_picture_pixels(int images);
// The rows of the last copy or drawing: the first and how many.
struct HeadlessRows {
    int first;
    int count;
};
HeadlessRows headless_picture_copied_rows();
int headless_repaint_request_count();
// The window asks to be repainted, as an expose would: runs on_paint, during which
// platform_paint_picture paints the image into the window's picture (unscaled; the
// place and the zoom are recorded). A paint outside it paints nothing, as on the
// desktop.
void headless_expose();
std::vector<uint32_t> headless_window_picture();  // black at the start
int headless_paint_left();  // of the last paint
int headless_paint_top();
int headless_paint_zoom_x();
int headless_paint_zoom_y();

// --- audio --------------------------------------------------------------------------
// Whether platform_open_audio succeeds (default true).
void headless_set_audio_available(bool ok);
bool headless_audio_open();
bool headless_audio_paused();
int headless_audio_pause_count();
int headless_audio_restart_count();
// One pass of the ring has been "played": when the stream is open and not paused,
// counts it and runs on_audio_pass_done as the window thread would; false otherwise.
bool headless_finish_audio_pass();
int headless_audio_pass_count();

// --- joysticks ----------------------------------------------------------------------
// Whether platform_capture_joystick(joystick) succeeds for joystick 1 or 2 (default true).
void headless_set_joystick_available(int joystick, bool ok);
