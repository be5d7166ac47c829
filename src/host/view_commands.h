// The View menu's commands, on the window thread.
#pragma once

// The window's picture area zoom x 336 by zoom x 216 (in full screen, once it is left).
void set_zoom(int zoom);
// The window over the whole monitor, the picture as large as it fits; again to leave.
void toggle_full_screen();
bool full_screen();
// Each finished frame shown once, whole; again for ten copies a second.
void toggle_smooth_picture();
// The picture as a PNG file in the pictures folder, its name in the title for two
// seconds; a failure is a warning box.
void take_screenshot();

// For reset_emulator: not full screen.
void reset_view_commands();
