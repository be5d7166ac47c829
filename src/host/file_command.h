// The File command, the program's own directory and the two timers.
#pragma once

#include <string>

// The directory of the program's own file, with its final separator ('/'; on Windows
// also '\\' or a drive's ':'); empty when the path has none.
std::string module_directory();
// Makes module_directory the working directory.
void enter_module_directory();

// Runs the open-file dialog and loads the chosen file; a file that cannot be opened is
// reported (2280). 1: the dialog was cancelled and nothing changed; 0 otherwise.
int load_snapshot();

// Pauses audio and emulation, runs the loader and resumes after a load; after a
// cancelled dialog both stay paused.
void run_file_command();
// The same command with the file already chosen (named on the command line, or dropped
// on the window): nothing but the dialog differs. Does nothing while a command runs.
void load_snapshot_from(const std::string& path);
// True while run_file_command runs (dialog and load).
bool file_command_running();

// The frame timer (frame_tick every 2000 / speed_percent ms), the presentation tick
// (1000 / refresh_per_second ms) and instructions_per_sample.
void start_timers();
