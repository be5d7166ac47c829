// The File command: the open-file dialog, the loader, and the pause around them.
#pragma once

#include <string>

enum class DialogOutcome { file_chosen, cancelled };

// Runs the open-file dialog and loads the chosen file; a file that cannot be opened is
// reported (2280) and still counts as chosen. After a cancelled (or failed) dialog
// nothing has changed.
DialogOutcome load_snapshot();

// Pauses audio and emulation, runs the loader and resumes after a load; after a
// cancelled dialog both stay paused, and a machine loaded before shows as paused, so
// that the user can go on with Pause.
void run_file_command();
// The same command with the file already chosen (named on the command line, dropped on
// the window, or the last one again): nothing but the dialog differs. Does nothing
// while a command runs.
void load_snapshot_from(const std::string& path);
// The file of the last load that opened, as chosen; "" before one.
const std::string& last_loaded_snapshot();

// For reset_emulator: no snapshot loaded yet.
void reset_file_command();
