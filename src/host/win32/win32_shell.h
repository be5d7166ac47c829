// What the files of the Windows platform share: the main window and the window
// procedure's helpers in the other files.
#pragma once

#include <windows.h>
#include <mmsystem.h>

// Null before the window is created and once it is being destroyed. Read from the
// frame thread too (a fatal report posts its close request).
HWND main_window();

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
