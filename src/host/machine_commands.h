// The Machine menu's commands, on the window thread. Each does nothing before a
// snapshot has been loaded (its item is then greyed).
#pragma once

#include <string>

// Pauses the frames and the sound, keeping the picture; again to go on.
void toggle_pause();
// The machine's reset line, between two frames; a paused machine stays paused.
void reset_machine_line();
// The last snapshot loaded again, as the File command loads it.
void restart_snapshot();
// The save dialog, offering the last snapshot's folder and name, and the machine as it
// was when the command was chosen written to the file chosen; a failure is a warning
// box naming the file and the reason, and leaves the file as it was.
void save_snapshot_command();
// Speed 100 %, 200 %, 400 %, or unlimited (frames back to back, no sound).
void set_speed(int speed_percent, bool unlimited);

// The folder (with its final separator) and the name of a path: where the save dialog
// starts and what it offers.
void split_path(const std::string& path, std::string& folder, std::string& name);
