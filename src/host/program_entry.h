// The program's start: working directory, settings, main window, event loop.
#pragma once

#include <string>

#include "host/desktop_command_line.h"

// snapshot_path: a file to load once the window is up, as if chosen in the File
// dialog; empty for none. options: the command line's, over the settings file's for
// this run. Returns the exit code (0, also after a window class that could not be
// registered or a window that could not be created).
int run_program(const std::string& snapshot_path = {}, const DesktopOptions& options = {});
