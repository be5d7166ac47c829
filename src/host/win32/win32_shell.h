// What the files of the Windows platform share: the main window and the window
// procedure's helpers in the other files.
#pragma once

#include <windows.h>
#include <mmsystem.h>

// Null before the window is created and once it is being destroyed. Read from the
// frame thread too (a fatal report posts its close request).
HWND main_window();

// Message boxes (dialogs_win32.cpp): the main window is disabled while any box is up.
// The frame thread tells with box_shown_message (wParam TRUE when its box comes, FALSE
// when it has gone), which the window procedure passes to frame_box_shown.
constexpr UINT box_shown_message = WM_APP + 1;
void frame_box_shown(HWND window, bool shown);

// Timers (timers_win32.cpp): platform_wake_present_tick posts present_wake_message,
// which the window procedure passes to present_woken.
constexpr UINT present_wake_message = WM_APP + 2;
void present_woken();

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

// Menu (menu_win32.cpp): the drop-downs of the command table added to the class's
// menu when the window is created; kept with its marks while full screen has taken it
// off the window, released with the window.
void make_window_menu(HWND window);
HMENU window_menu();
void release_window_menu(HWND window);
// The accelerator table on a message of the loop: true when it became a command.
bool translate_accelerator(HWND window, MSG& message);
// WM_COMMAND's command number (LOWORD of wParam), to the host's operation.
void route_menu_command(int id);

// The window's frame (window_frame_win32.cpp): resizes the window until its client
// area has that size.
void fit_client_area(HWND window, int client_width, int client_height);
// The frame and the menu bar have changed size (a monitor of another scaling): out of
// full screen, the client area is the picture area again, its pixels and its place kept.
void keep_picture_area(HWND window);
// WM_GETMINMAXINFO: the largest size the system lets the window take.
void allow_picture_area(HWND window, MINMAXINFO& limits);
