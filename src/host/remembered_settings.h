// The settings the user changes from the menus, as the settings file keeps them: read
// once at start-up, the command line's options over them for that run only, and the
// file written again when the user changes one from a menu.
#pragma once

#include "base/settings.h"
#include "host/desktop_command_line.h"

// The defaults, the settings file (settings_file_path) over them, then the options:
// the live settings for this run.
void load_remembered_settings(const DesktopOptions& options);

// What the user chose from a menu, in the live settings and in the file, which is
// written again; a file that cannot be written is one line on standard error, and the
// program goes on with the choice.
void remember_zoom(int zoom);
void remember_speed(int speed_percent, bool unlimited);
void remember_smooth_picture(bool smooth);

// For reset_emulator: no settings file (nothing is written until the next load).
void reset_remembered_settings();
