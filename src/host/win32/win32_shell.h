// What the files of the Windows platform share: the main window and the window
// procedure's helpers in the other files.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <optional>
#include <string>

// Null before the window is created and once it is being destroyed. Read from the
// frame thread too (a fatal report posts its close request).
HWND main_window();
// The window's title, now or at its creation. Window thread only: from another thread
// the call would wait for the window thread.
void set_window_title(const std::string& title);

// Presentation (presentation_win32.cpp): the memory context and the bitmap section,
// made when the window is created and released with it.
void create_presentation();
void release_presentation();
// WM_PAINT: on_paint, with the context that BeginPaint gives.
void paint_window(HWND window);

// Audio (audio_win32.cpp): MM_WOM_OPEN queues both headers; MM_WOM_DONE hands back the
// finished one.
void start_audio_stream();
void audio_header_done(WAVEHDR* header);

// Input (input_win32.cpp): keyboard, mouse, focus and joystick messages. True when the
// message was handled (the window procedure then returns 0).
bool route_input_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Menu (menu_win32.cpp): taken from the window when it is created, kept with its check
// marks while full screen has taken it off the window, released with the window.
void take_window_menu(HWND window);
HMENU window_menu();
void release_window_menu(HWND window);
// The accelerator table on a message of the loop: true when it became a command.
bool translate_accelerator(HWND window, MSG& message);
// WM_COMMAND's command number (LOWORD of wParam), to the host's operation.
void route_menu_command(int command);
void check_menu_item(int command, bool checked);
// One item of the commands first..last marked as the group's choice.
void check_menu_radio_item(int first, int last, int chosen);

// The window's frame (window_frame_win32.cpp). fit_client_area resizes the window until
// its client area has that size; resize_client_area computes the frame first.
void fit_client_area(HWND window, int client_width, int client_height);
void resize_client_area(HWND window, int client_width, int client_height);
// Full screen: a borderless window over the monitor, whose size the client area then
// has (width, height); false, and the window unchanged, when the monitor is unknown.
bool enter_full_screen(HWND window, int& width, int& height);
void leave_full_screen(HWND window);
bool in_full_screen();

// The save dialog (file_dialogs_win32.cpp): the open dialog's filters, overwriting
// confirmed, in initial_directory with file_name offered. Nothing when cancelled.
std::optional<std::string> save_file_dialog(const std::string& initial_directory, const std::string& file_name);
