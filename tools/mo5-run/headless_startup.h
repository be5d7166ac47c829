// Start-up of the machine without a display, as the desktop program starts, and the
// snapshot load through the File command.
#pragma once

#include <string>

// Settings, main window, frame buffer, audio, joysticks and timers, with every message
// box printed as "CAPTION: TEXT" on stderr.
void start_headless_machine();

// Gives the path to the open-file dialog and runs the File command, so the loader is
// reached exactly as from the desktop's menu. False when emulation stayed paused.
bool load_snapshot_through_file_command(const std::string& path);
